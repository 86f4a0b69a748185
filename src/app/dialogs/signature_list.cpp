#include "app/dialogs/signature_list.h"

#include <QComboBox>

#include "online/outbox/signature_table.h"
#include "platform/system/charset.h"
#include "toolkit/dialogs/list_controls.h"

namespace nuvel {
namespace {

// A signature may itself be called "[None]".
enum ItemKind { kNoSignature = 0, kSignature = 1 };

}  // namespace

void FillSignatureList(QComboBox& list, const SignatureTable& table, std::string_view selected) {
  list.clear();
  AddSorted(list, "[None]", kNoSignature);
  for (const std::string& name : table.Names()) {
    const int index = AddSorted(list, name, kSignature);
    if (EqualIgnoringCase(name, selected)) list.setCurrentIndex(index);
  }
}

std::string SelectedSignature(const QComboBox& list) {
  if (list.currentData().toInt() != kSignature) return {};
  return GetComboBoxItemText(list, list.currentIndex());
}

}  // namespace nuvel
