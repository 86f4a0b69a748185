#pragma once

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

#include "platform/system/charset.h"

// The edge between the program's bytes and Qt's strings.
namespace nuvel {

// Windows-1252 text. One byte is one QChar, so offsets carry over.
inline QString ToQt(std::string_view text) {
  QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* out = result.data();
  for (const char c : text) *out++ = AnsiToUnicode(c);
  return result;
}

// Each character outside Windows-1252 becomes "?".
inline std::string FromQt(const QString& text) {
  return UnicodeToAnsi({QStringView(text).utf16(), static_cast<size_t>(text.size())});
}

// Paths are native bytes and never pass through Windows-1252.
inline QString PathToQt(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

inline std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

// For outside text in a menu item, button or group box, where "&" would make a mnemonic.
inline QString WithoutMnemonic(QString text) { return text.replace('&', "&&"); }

// For outside text in a window's title, where "[*]" would be taken for a placeholder.
inline QString PlainTitle(QString text) { return text.replace("[*]", "[*][*]"); }

}  // namespace nuvel
