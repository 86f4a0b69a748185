#pragma once

#include <string>
#include <string_view>

class QComboBox;

// A drop-down list of every signature's name, and "[None]".
namespace nuvel {

class SignatureTable;

// Selects "[None]" when no signature has that name.
void FillSignatureList(QComboBox& list, const SignatureTable& table, std::string_view selected);
// Empty for "[None]".
std::string SelectedSignature(const QComboBox& list);

}  // namespace nuvel
