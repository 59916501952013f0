#pragma once
// The first tab of a reader book's detail page, "详情•评论": the book's detail (the stored
// copy first, the service's when that copy is stale or a refresh is forced), its reading
// position, first and newest chapters, whether the book is on the shelf, the actions of
// the tab (add to the shelf, begin reading, read a chapter, open the organisation's page)
// and the tab's own list of comment rows with its insert, merge and remove operations.
// The comment section the tab screen shows loads its rows itself.
//
// The detail page's view model is the parent; each remote load tells it to refresh the
// catalogue tab (forced when the detail was requested, unforced when the stored copy
// served). Every remote load completes: with the request's HTTP status as the error after
// a failed request, without an error otherwise, also when no request was needed.
#include <QList>
#include <QUrl>
#include <memory>

#include "account/ui/login/ZQLoginViewController.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/AttributedString.h"
#include "reader/book/ZQRBookComment.h"
#include "reader/framework/ui/base/ZQRTableViewModel.h"

namespace zq {

class ZQRBookDetail;
class ZQRChapter;
class ZQRCommentCellItemVM;

// What the tab asks of the page that holds it (the detail page's view model).
class ZQRBookDetailTabParent {
 public:
  virtual ~ZQRBookDetailTabParent() = default;
  // Reloads the catalogue tab: from the service with `force`, else from the tables and
  // then, when stale, from the service.
  virtual void refreshChapterListByForce(bool force) = 0;
};

class ZQRBookInfoCommentVM : public ZQRTableViewModel, public ZQLoginVCDismissDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookInfoCommentVM";
  // "dataId" (a number or a numeric text; 0 when absent) becomes the book id.
  ZQRBookInfoCommentVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 bookId() const { return m_bookId; }
  // None until a local or remote load finds one; the tab is empty while none is held.
  const std::shared_ptr<ZQRBookDetail>& bookDetail() const { return m_bookDetail; }
  void setBookDetail(std::shared_ptr<ZQRBookDetail> detail) { m_bookDetail = std::move(detail); }
  // The book is on the reader's shelf; the tab screen mirrors it into its header.
  Observable<bool>& addedBookShelf() { return m_addedBookShelf; }
  bool fold() const { return m_fold; }
  void setFold(bool fold) { m_fold = fold; }
  // Replaced whole on every change.
  const QList<std::shared_ptr<ZQRCommentCellItemVM>>& commentViewModels() const { return m_commentViewModels; }

  // ---- commands (inputs in the comments) ----
  const std::shared_ptr<ZQRCommand>& didClickedAddShelfCommand() const { return m_addShelf; }      // none
  const std::shared_ptr<ZQRCommand>& didClickedBeginReadCommand() const { return m_beginRead; }    // none
  const std::shared_ptr<ZQRCommand>& readChapterCommand() const { return m_readChapter; }          // a chapter or none
  const std::shared_ptr<ZQRCommand>& didClickedOrgnizationCommand() const { return m_organisation; }  // a QUrl
  const std::shared_ptr<ZQRCommand>& didClickedUserAvatarCommand() const { return m_userAvatar; }  // a comment record
  // Set by the detail page's screen: shows the catalogue tab.
  const std::shared_ptr<ZQRCommand>& didClickedBookCoverCommand() const { return m_bookCover; }
  void setDidClickedBookCoverCommand(std::shared_ptr<ZQRCommand> command) { m_bookCover = std::move(command); }
  // Set by the detail page when it was opened from a reading screen: goes back there, with
  // no input or with (book id, chapter).
  const std::shared_ptr<ZQRCommand>& popToReadVCCommand() const { return m_popToRead; }
  void setPopToReadVCCommand(std::shared_ptr<ZQRCommand> command) { m_popToRead = std::move(command); }
  // Set by the tab screen: folds or unfolds the description.
  const std::shared_ptr<ZQRCommand>& didClickFoldDescButtonCommand() const { return m_foldDesc; }
  void setDidClickFoldDescButtonCommand(std::shared_ptr<ZQRCommand> command) { m_foldDesc = std::move(command); }

  // ---- loading ----
  // The shelf state, the stored detail and its history, first and newest chapters.
  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  // The detail from the service when forced ("forceGetRemoteData" of a dictionary input,
  // which stays set) or when no valid detail is held.
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;
  bool isDataEmpty() const override { return !m_bookDetail; }
  QVariant paramForInfiniteScroll() const override { return QVariant(); }

  // Opens a reading screen on the book at that chapter section and page; nothing without a
  // detail held.
  void pushReadVCWithBookId(qint64 bookId, qint64 section, qint64 page);
  // The description: 14 pt, #666666, line spacing 1.2, word wrapping.
  ui::AttributedString attributeDesc() const;

  // ---- the tab's comment rows ----
  // One row per record, sharing one reformer, the default avatar and the avatar command;
  // empty for no records.
  QList<std::shared_ptr<ZQRCommentCellItemVM>> commentViewModelsWithModels(const QList<ZQRBookCommentPtr>& models) const;
  // Puts the comment first; the held detail counts one comment more.
  void addBookComment(const ZQRBookCommentPtr& comment);
  // Appends a page: a held comment that comes again moves to its place in the page.
  void addBookCommentModels(const QList<ZQRBookCommentPtr>& models);
  void removeBookCommentAtIndex(qsizetype index);

  // The login screen's back button: dismissed through the services.
  void zqLoginVCDismiss(ZQLoginViewController* loginVC) override;

 protected:
  void initialize() override;

 private:
  ZQRBookDetailTabParent* tabParent() const;
  void readLocalChapters(ZQRBookDetail& detail) const;
  void beginRead();
  void readChapter(const std::shared_ptr<ZQRChapter>& chapter);
  void openOrganisation(const QVariant& input);

  qint64 m_bookId = 0;
  std::shared_ptr<ZQRBookDetail> m_bookDetail;
  Observable<bool> m_addedBookShelf{false};
  bool m_fold = false;
  QList<std::shared_ptr<ZQRCommentCellItemVM>> m_commentViewModels;
  std::shared_ptr<ZQRCommand> m_addShelf;
  std::shared_ptr<ZQRCommand> m_beginRead;
  std::shared_ptr<ZQRCommand> m_readChapter;
  std::shared_ptr<ZQRCommand> m_organisation;
  std::shared_ptr<ZQRCommand> m_userAvatar;
  std::shared_ptr<ZQRCommand> m_bookCover;
  std::shared_ptr<ZQRCommand> m_popToRead;
  std::shared_ptr<ZQRCommand> m_foldDesc;
};

}  // namespace zq
