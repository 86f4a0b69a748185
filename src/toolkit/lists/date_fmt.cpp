#include "toolkit/lists/date_fmt.h"

#include "core/time/zoned_time.h"

namespace nuvel {

const DatePicture& DateFmt::Get() {
  static DateFmt format;
  if (!format.picture_) format.picture_ = DatePicture::Analyze();
  return *format.picture_;
}

std::string DateFmt::ColumnText(int64_t seconds) {
  const ZonedTime time = ZonedTime::FromEpoch(seconds, ZoneInfo::Current(), DatePrecision::Minute);
  return time.Local().FormatPicture(Get());
}

}  // namespace nuvel
