#pragma once

#include <optional>
#include <string>

class QWidget;

// Each changes the table and returns the signature's name; none when the user cancels.
namespace nuvel {

class SignatureTable;

std::optional<std::string> RunAddSigDlg(QWidget* parent, SignatureTable& table);
std::optional<std::string> RunRenameSigDlg(QWidget* parent, SignatureTable& table,
                                           const std::string& oldName);

}  // namespace nuvel
