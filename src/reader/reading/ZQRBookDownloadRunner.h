#pragma once
// What a whole-book download does, as the downloader's chapter runner: fetch the book's
// catalogue (stored fresh, and the book's price list forgotten), ask which chapters the
// user may download (source paths of the download operation), tell the shelf how many
// there are, then fetch, decrypt and store each chapter not stored yet, a ReadBookDownload
// row only after its text file. Progress is (n + 1) / count after chapter n; a pause stops
// before the next chapter and drops the progress to 0.
#include <functional>
#include <memory>
#include <optional>

#include "reader/framework/base/ZQRError.h"

namespace zq {

class ZQRBookDownloadTask;

class ZQRBookDownloadRunner {
 public:
  ZQRBookDownloadRunner() = delete;
  // The failure, or none when the book is done or the task was paused.
  static std::optional<ZQRError> run(const std::shared_ptr<ZQRBookDownloadTask>& task);
  // Where the count of downloadable chapters goes (the shelf registers it).
  static void setDownloadableCountSink(std::function<void(qint64 bookId, qint64 count)> sink);
};

}  // namespace zq
