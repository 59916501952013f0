#pragma once
// Hosts of a comment section for the comment tests: the book info page inside a screen of
// its own, as the book detail screen holds it, and a plain list forwarding its one
// section; and the set-up those tests share (a player for the now-playing items, the
// book stored with its count, the requests of the list path, a settled footer).
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "SocialUiSupport.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBookInfoAndCommentVC.h"
#include "models/ZQBookDetail.h"
#include "platform/foundation/Device.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/NavigationBar.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "support/UnderStatusBar.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test {

// The book info page inside a screen of its own, as the book detail screen holds it.
class CommentBookHost : public ZQBaseVC {
 public:
  explicit CommentBookHost(std::shared_ptr<ZQBookDetail> detail) : m_detail(std::move(detail)) {}
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    // Below the screen's bar titled with the book, as the book's detail shows the page.
    addCustomNavigationBar(this);
    setVCTitle(this, m_detail->name);
    page = new ZQBookInfoAndCommentVC(m_detail);
    page->setFatherVC(this);
    addChildViewController(page);
    page->view()->setFrame(view()->bounds().adjusted(0, customBarHeight(), 0, 0));
    view()->addSubview(page->view());
    page->didMoveToParentViewController(this);
    bringNavigationBarToFront(this);
  }
  QPointer<ZQBookInfoAndCommentVC> page;

 private:
  std::shared_ptr<ZQBookDetail> m_detail;
};

// A plain list that forwards its one section to a comment section.
class CommentListHost : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  std::function<ZQCommentHelper*(CommentListHost*, ui::TableView*)> make;
  bool dark = false;
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    if (dark) view()->setBackgroundColor(QColor(46, 52, 64));
    // Under the screen's own bar, as the comment lists stand in the app.
    addCustomNavigationBar(this);
    setVCTitle(this, QStringLiteral("评论"));
    table = new ui::TableView;
    table->setFrame(view()->bounds().adjusted(0, customNavigationBar(this)->frame().bottom(), 0, 0));
    table->setBackgroundColor(dark ? QColor(Qt::transparent) : QColor(238, 238, 238));
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table->setDataSource(this, this);
    table->setDelegate(this, this);
    view()->addSubview(table);
    helper = make(this, table);
  }
  int numberOfRowsInSection(ui::TableView*, int section) override {
    return helper ? helper->numbersOfRowsInCommentSection(section) : 0;
  }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override {
    ui::TableViewCell* cell = helper ? helper->cellForIndexPath(p) : nullptr;
    return cell ? cell : new ui::TableViewCell;
  }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override {
    return helper ? helper->cellHeightForIndexPath(p) : 0;
  }
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override {
    if (helper) helper->didSelectCellForIndexPath(p);
  }
  ui::TableView* table = nullptr;
  QPointer<ZQCommentHelper> helper;
};

class CommentUiTest : public SocialUiTest {
 protected:
  static inline const QString kList = QStringLiteral("/zzharu/interactclient/GetBookComment.action");

  void SetUp() override {
    SocialUiTest::SetUp();
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    player = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(player.get());
  }
  void TearDown() override {
    SocialUiTest::TearDown();
    setScreensPlayManager(nullptr);
    player.reset();
    drainMainQueue();
    StreamEngine::setFactory(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
  }

  // The book stored with `comments` as its count and a cover the local service serves, its
  // info page open.
  ZQBookInfoAndCommentVC* openBook(qint64 id, qint64 comments) {
    auto detail = std::make_shared<ZQBookDetail>();
    detail->bId = id;
    detail->name = QStringLiteral("雾城旧事");
    detail->setCover(service->baseUrl() + QStringLiteral("/files/images/cover-2.bmp"));
    detail->commentCount = comments;
    EXPECT_TRUE(ZQDBManager::shareDBManager().saveBookDetailInfoToDatabase(*detail));
    auto* host = new CommentBookHost(detail);
    showPushed(host);
    bookHost = host;
    ZQBookInfoAndCommentVC* page = host->page;
    page->refreshBookDetailAndOtherInfoData(detail);
    return page;
  }
  // Saves the picture of the book's page opened last, after checking it shows below the
  // bar titled with the book and that nothing stands under the status bar.
  QString saveBook(const QString& name, const QStringList& placeholders = kCoverPlaceholders) {
    const ui::Label* title = bookHost ? customNavigationBarTitleView(bookHost) : nullptr;
    EXPECT_EQ(title ? title->text() : QString(), QStringLiteral("雾城旧事")) << name.toStdString();
    EXPECT_EQ(shownUnderStatusBar(*driver), QStringList()) << name.toStdString();
    return save(name, nullptr, placeholders);
  }
  QPointer<CommentBookHost> bookHost;
  CommentListHost* openList(std::function<ZQCommentHelper*(CommentListHost*, ui::TableView*)> make, bool dark = false) {
    auto* host = new CommentListHost;
    host->make = std::move(make);
    host->dark = dark;
    showPushed(host);
    return host;
  }
  // The requests of the list path with these "opType" and "entityId".
  int requests(const QString& opType, qint64 entityId) const {
    int n = 0;
    for (const QJsonValue& r : received(kList)) {
      const QJsonObject q = r.toObject().value(QLatin1String("query")).toObject();
      if (q.value(QLatin1String("opType")).toString() == opType &&
          q.value(QLatin1String("entityId")).toString() == QString::number(entityId))
        ++n;
    }
    return n;
  }
  static QJsonObject lastQuery(const QJsonArray& list) {
    return list.isEmpty() ? QJsonObject() : list.last().toObject().value(QLatin1String("query")).toObject();
  }
  // The section's load-more footer settled (its own work runs on the next turn).
  static ZQRefreshFooter* more(ZQCommentHelper* helper) { return footer(helper->tableView()); }
  bool settled(ZQCommentHelper* helper) {
    return spinUntilNoRequestInFlight() && (drainMainQueue(), true) && !more(helper)->isRefreshing();
  }
  // Pulls the list past its end, as a user does to load more.
  void pullUp(ui::TableView* table) {
    driver->settle();
    const double end = table->contentSize().height() - table->bounds().height() + table->contentInset().bottom;
    driver->dragTo(table, QPointF(0, std::max(0.0, end)));
  }

  std::unique_ptr<ZQAudioPlayManager> player;
};

}  // namespace zq::test
