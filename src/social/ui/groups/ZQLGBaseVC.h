#pragma once
// The common base of a group main screen's sub-pages (posts, recommendations, recordings,
// members): a table screen with a display state that switches between content, error,
// loading and empty rows, the hooks the group main screen calls on any sub-page, and the
// routine that updates the like state of a visible post.
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefreshTailView.h"
#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <functional>

namespace zq {

class ZQError;
class ZQErrorView;
class ZQGetGroupContentListApi;
class ZQLGDynamicFrame;
class ZQRequest;
class ZQListenerGroupDynamic;
class ZQListenerGroupDetail;
class ZQLoadingWaitingView;
class ZQRefreshTailView;

// Asks the group page to load the group's detail again.
inline constexpr const char* kZQReloadGroupDetailNotification = "ZQReloadGroupDetailNotification";

// The three status views of a list of posts, grey, of `frame`'s size: the error view with
// "网络连接失败" and its "重新加载" button running `reload`, the group loading view, and the
// empty view with `emptyText` and no button.
struct ZQLGStatusViews {
  ZQErrorView* error = nullptr;
  ZQLoadingWaitingView* waiting = nullptr;
  ZQErrorView* empty = nullptr;
};
ZQLGStatusViews lgMakeStatusViews(const QRectF& frame, const QString& emptyText, std::function<void()> reload,
                                  QObject* owner);
// A status row: a new grey cell "InfoViewCell", without selection, holding `status`.
ui::TableViewCell* lgStatusRowCell(ui::View* status);

class ZQLGBaseVC : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  enum : quint64 { kViewContent = 0, kViewError = 1, kViewLoading = 2, kViewEmpty = 3 };

  explicit ZQLGBaseVC(QObject* parent = nullptr);
  ~ZQLGBaseVC() override;

  ui::TableView* tableView();
  quint64 viewType() const { return m_viewType; }
  // 0 shows the load-more footer; 1, 2 and 3 hide it and show the loading view for 2 only;
  // any value reloads the table.
  virtual void setViewType(quint64 viewType);

  ZQRefreshTailView* refreshFooterView() const { return m_refreshFooterView; }
  void setRefreshFooterView(ZQRefreshTailView* view) { m_refreshFooterView = adopt(view); }
  ZQLoadingWaitingView* waitingView() const { return m_waitingView; }
  void setWaitingView(ZQLoadingWaitingView* view) { m_waitingView = adopt(view); }
  ZQErrorView* errorView() const { return m_errorView; }
  void setErrorView(ZQErrorView* view) { m_errorView = adopt(view); }
  ZQErrorView* emptyView() const { return m_emptyView; }
  void setEmptyView(ZQErrorView* view) { m_emptyView = adopt(view); }

  // The first visible post row of `contentId`: its like shown on or off, the post's like
  // mark and count changed (never below 0), and the row laid out again. Nothing for a
  // post on no visible row.
  void refreshLikeStatusWithTopicId(qint64 contentId, bool addOne);
  // The lists of posts the page holds; a comment written on one of them counts in it at
  // once (lgFollowPostComments). None in the base.
  virtual QList<const ZQList<ZQLGDynamicFrame>*> shownPosts() const { return {}; }

  // Hooks of the group main screen; the base does nothing.
  virtual void setGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>&) {}
  virtual void reloadDataWithCompletion(std::function<void()>) {}
  virtual void reloadDataWithPostFailedDynamics(const ZQList<ZQLGDynamicFrame>&, std::function<void()>) {}
  virtual void reloadDataWithPostFailedDynamics(const ZQList<ZQLGDynamicFrame>&) {}
  virtual void refreshCollectionStatusWithEntityId(qint64, bool) {}
  virtual void deleteDynamicWithDynamic(const std::shared_ptr<ZQListenerGroupDynamic>&) {}
  virtual void addFootRefresh() {}

  // ---- what the pages of posts share ----
  // Their status row's height: the page area under the bars.
  static double postsStatusHeight();
  // The error view (its button runs `reloadWithGroup`, which answers NO when the page has
  // no group yet; "ZQReloadGroupDetailNotification" then asks the group screen for it),
  // the loading view and the empty view with `emptyText`, all grey, of the status row's size.
  void setupPostsStatusViews(const QString& emptyText, std::function<bool()> reloadWithGroup);
  // The one row of a state other than content, holding that state's view.
  ui::TableViewCell* postsStatusCell();
  // The load-more footer running `block`, added once; hidden while no content shows.
  void addFootRefreshOnce(std::function<void()> block);
  // `list` without the first layout of the post's id.
  static ZQList<ZQLGDynamicFrame> listWithoutDynamic(const ZQList<ZQLGDynamicFrame>& list,
                                                     const std::shared_ptr<ZQListenerGroupDynamic>& dynamic);
  // A page of the group content list: the first (20 posts, "H"), or with `after` the one
  // after its last post (10 posts, "T", with that post's kind, id and likes).
  static constexpr int kPostsFirstPageSize = 20;
  static constexpr int kPostsNextPageSize = 10;
  static std::shared_ptr<ZQGetGroupContentListApi> postsPageRequest(quint64 type, qint64 groupId,
                                                                    const ZQList<ZQLGDynamicFrame>* after = nullptr);
  // The posts of its reply (layouts without a post left out).
  static ZQList<ZQLGDynamicFrame> postsOfReply(ZQRequest& request);
  // The footer after a first page of `count` (more only after exactly 20), and after a
  // next page (it stops; more after 10 or more). A page that comes before the footer is
  // installed (the page is given its group before it shows) sets the footer it gets.
  void footerAfterFirstPage(qsizetype count);
  void footerAfterNextPage(qsizetype count);
  // "无可用网络，请检查您的网络!" with the icon "wifi_home".
  static void showNetworkTip();
  // First pages of posts come in generations: each one supersedes every request sent
  // before it (a first page of the other order, an earlier reload, a next page of the posts
  // it replaces), whose reply then changes nothing. A superseded load's completion waits
  // and runs, with the newest one's outcome, when the newest first page ends.
  using PostsCompletion = std::function<void(const std::shared_ptr<const ZQError>& error)>;
  // A first page starts: the footer stops loading (a next page on its way is dropped) and
  // `completion` waits for its end. Answers the new generation.
  quint64 beginPostsFirstPage(PostsCompletion completion);
  // The generation a next page sent now belongs to; whether a reply of `generation` counts.
  quint64 postsGeneration() const { return m_postsGeneration; }
  bool isCurrentPosts(quint64 generation) const { return generation == m_postsGeneration; }
  // The newest first page ended: every waiting completion runs, oldest first.
  void endPostsFirstPage(const std::shared_ptr<const ZQError>& error);

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  int numberOfRowsInSection(ui::TableView*, int) override { return 0; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return nullptr; }

 private:
  QPointer<ui::TableView> m_tableView;
  quint64 m_viewType = kViewContent;
  QPointer<ZQRefreshTailView> m_refreshFooterView;
  // A view handed over without an owner is the screen's until something shows it.
  template <class T>
  T* adopt(T* view) {
    if (view && !view->parent()) view->setParent(this);
    return view;
  }
  QPointer<ZQLoadingWaitingView> m_waitingView;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQErrorView> m_emptyView;
  bool m_footerAdded = false;
  bool m_noMoreData = false;  // what the last page said
  quint64 m_postsGeneration = 0;
  QList<PostsCompletion> m_postsCompletions;  // of the first pages not yet ended
};

}  // namespace zq
