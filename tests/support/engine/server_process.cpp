/*
 * Runs a Python script as a child process and talks to it over a socket pair that serves as the
 * child's standard input and output. The constructor spawns it and sends the kind as the first
 * request, whose answer starts with the port; later requests take the same way through Ask. A
 * broken channel ends in an exception.
 */
#include "support/engine/server_process.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace nuvel {
namespace {

// Debian's own, which is the one that finds Debian's aiosmtpd.
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kScript = NUVEL_SOURCE_DIR "/tests/support/servers.py";

[[noreturn]] void Fail() { throw std::runtime_error("The test server failed."); }

}  // namespace

ServerProcess::ServerProcess(std::string_view kind, const Fields& fields) {
  try {
    Spawn();
    port_ = std::stoi(Ask(kind, fields).at(0));
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the channel and the
    // child are released here.
    End();
    throw;
  }
}

void ServerProcess::Spawn() {
  int ends[2];
  // Both ends close on exec, so the child keeps only the copies made below as its input and
  // output.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) Fail();
  channel_ = ends[0];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  const char* const arguments[] = {kPython, "-I", kScript, nullptr};
  const int error =
      posix_spawn(&process_, kPython, &actions, nullptr, const_cast<char**>(arguments), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this copy stayed open, Read would wait forever for a child that has exited, instead of
  // seeing the end of the stream.
  close(ends[1]);
  if (error != 0) Fail();
}

void ServerProcess::End() {
  // Gives the script the end of its input; the wait below lasts until it exits. It is skipped
  // without a child, since waitpid with -1 would take any other child.
  shutdown(channel_, SHUT_RDWR);
  close(channel_);
  if (process_ > 0) waitpid(process_, nullptr, 0);
}

ServerProcess::Fields ServerProcess::Ask(std::string_view request, const Fields& fields) {
  std::string payload;
  for (const std::string& field : fields) payload.append(field).push_back('\0');
  // Each field ends with a NUL, so none may contain one. Ask("x", {"ab", "c"}) sends "x 5\n" and
  // then the five bytes "ab\0c\0". The answer has the same form without the name.
  Write(std::string(request) + " " + std::to_string(payload.size()) + "\n" + payload);

  std::string size;
  while (!size.ends_with('\n')) size += Read(1);
  payload = Read(std::stoul(size));
  Fields answer;
  for (size_t at = 0; at < payload.size(); at += answer.back().size() + 1) {
    answer.emplace_back(payload.c_str() + at);
  }
  return answer;
}

void ServerProcess::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL, writing to a script that has exited would kill the test with SIGPIPE
    // instead of returning an error.
    const ssize_t sent = send(channel_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno != EINTR) Fail();
    if (sent > 0) bytes.remove_prefix(sent);
  }
}

std::string ServerProcess::Read(size_t size) {
  std::string bytes(size, '\0');
  for (size_t at = 0; at < size;) {
    const ssize_t received = recv(channel_, &bytes[at], size - at, 0);
    if (received == 0 || (received < 0 && errno != EINTR)) Fail();
    if (received > 0) at += received;
  }
  return bytes;
}

}  // namespace nuvel
