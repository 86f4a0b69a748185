/*
 * Stands in for the compose windows and keeps what they were given. Opening adds to both opened
 * and openKeys, but IsOpen looks only at openKeys, so a test can close a message by erasing its
 * key without losing the record.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/grammar/msg_fields.h"
#include "core/text/text_buf.h"
#include "online/front_end.h"

namespace nuvel {

// Notes the messages that it is asked to open.
class RecordingComposeWindows : public ComposeWindows {
 public:
  struct Opened {
    uint32_t key;
    int index;
    MsgFields fields;
    std::string body;
    bool partlyRead = false;
  };

  void Open(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
            std::unique_ptr<TextBuf> body) override {
    // Copies the contents, as both pointers end with this call; neither may be null. Opening a key
    // twice gives two records.
    opened.push_back({key, index, *fields, std::string(body->Text())});
    openKeys.insert(key);
  }
  void OpenPartlyRead(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
                      std::unique_ptr<TextBuf> body) override {
    Open(key, index, std::move(fields), std::move(body));
    // Open has just appended this message, so it is the last one.
    opened.back().partlyRead = true;
  }
  bool IsOpen(uint32_t key) const override { return openKeys.contains(key); }

  std::vector<Opened> opened;
  std::set<uint32_t> openKeys;
};

}  // namespace nuvel
