/*
 * Passes bytes through the uuencode and uudecode commands by way of two scratch files, and makes
 * repeatable noise to feed them.
 */
#include "support/engine/sharutils.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "support/engine/workspace.h"

namespace nuvel {
namespace {

std::string Filter(const std::string& command, std::string_view input) {
  PutFile("tool-input", input);
  const int status = std::system((command + " <tool-input >tool-output").c_str());
  std::string output = FileBytes("tool-output");
  // Removed before the status is checked, so a failing tool leaves no files behind.
  std::remove("tool-input");
  std::remove("tool-output");
  if (status != 0) throw std::runtime_error(command + " failed");
  return output;
}

}  // namespace

std::string UuencodeTool(std::string_view bytes, std::string_view name) {
  return Filter("uuencode '" + std::string(name) + "'", bytes);
}

std::string UudecodeTool(std::string text) {
  std::erase(text, '\r');
  return Filter("uudecode -o -", text);
}

std::string NoiseBytes(size_t count) {
  // The count is the seed, and the standard fixes this generator's output, so equal counts give
  // equal bytes.
  std::mt19937 random(static_cast<unsigned>(count));
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

}  // namespace nuvel
