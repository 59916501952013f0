#pragma once
// The catalogue of a reader book ("dataId"): its chapters in order, the chapter of the
// reading history marked as the one being read. The stored catalogue serves while it is
// fresh; otherwise (or when forced) it is fetched and stored, and the book's price list
// forgotten. Choosing a chapter runs `popToReadVCCommand` with (book id, chapter) when it
// is set (the catalogue was opened from a reading screen); otherwise it opens a reading
// screen at the chapter's first page and saves that position. Inside a book's detail page
// (its parent view model) a chapter list fetched from the service asks the page to refresh
// the book's details, unless the fetch was started with "kNeedRefreshBookDetailKey" false.
// A retry after an error ("fetchRemoteDataByError") fetches the book's detail first when
// none is stored.
#include "models/ZQBaseModel.h"
#include "models/ZQRChapter.h"
#include "reader/framework/network/ZQRRequest.h"
#include "reader/framework/ui/base/ZQRTableViewModel.h"

namespace zq {

// Input key of the remote-data command: false keeps a fetched list from refreshing the
// details of the page the catalogue is in (a missing key counts as true).
inline const QString kZQRNeedRefreshBookDetailKey = QStringLiteral("kNeedRefreshBookDetailKey");

class ZQRChapterListVM : public ZQRTableViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRChapterListVM";
  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 bookId() const;
  const std::shared_ptr<ZQRCommand>& popToReadVCCommand() const { return m_popToReadVCCommand; }
  void setPopToReadVCCommand(std::shared_ptr<ZQRCommand> command) { m_popToReadVCCommand = std::move(command); }
  // The colour variant of the screen: 1 night, 2 inside the book detail page, else day.
  qint64 readingVisibleMode() const { return m_visibleMode; }
  void setReadingVisibleMode(qint64 mode) { m_visibleMode = mode; }
  const ZQList<ZQRChapter>& chapters() const { return m_chapters; }
  qint64 readingChapterId() const { return m_readingChapterId; }
  // Runs what choosing `chapter` does.
  void readChapter(const std::shared_ptr<ZQRChapter>& chapter);

  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;
  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;

 protected:
  void initialize() override;

 private:
  void loadRows();
  // The list from the service, stored; then, unless `refreshDetail` is false, the page
  // holding the catalogue refreshes the book's details.
  void fetchChapterList(const ZQRCommand::Completion& completion, bool refreshDetail);
  // Sends `api`; `succeeded` runs while the view model lives, a failure shows the stored
  // rows and completes with the request's error.
  void startFetch(const std::shared_ptr<ZQRRequest>& api, std::shared_ptr<ZQRParseProtocol> parser,
                  const ZQRCommand::Completion& completion, std::function<void(ZQRChapterListVM&)> succeeded);
  std::shared_ptr<ZQRCommand> m_popToReadVCCommand;
  qint64 m_visibleMode = 0;
  ZQList<ZQRChapter> m_chapters;
  qint64 m_readingChapterId = 0;
};

}  // namespace zq
