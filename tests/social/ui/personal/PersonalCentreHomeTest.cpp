// The home page's data and page, and the published books and programmes list, against the
// local service, with pictures of their states.
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQWebViewController.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/collections/ZQListenFolderListVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/personal/ZQAnnMainPageVCModel.h"
#include "social/ui/personal/ZQPersonalCenterMainPageVC.h"
#include "social/ui/personal/ZQPersonalCenterMyProgramVC.h"
#include "social/ui/personal/ZQRecentListenCell.h"
#include "social/ui/personal/ZQRecommandViewBottomTitleCell.h"
#include "support/LabelValues.h"
#include "support/TestSupport.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

namespace zq::test::personal_centre_home_test {
namespace {

using Model = ZQAnnMainPageVCModel;
using Home = ZQPersonalCenterMainPageVC;
using List = ZQPersonalCenterMyProgramVC;
// A request is known by its path here: lastParams reads back what was last sent to it, and
// failNext makes its next call fail. The home page sends all its calls through the batch path,
// while the list page asks the other two directly.
const QString kBatch = QStringLiteral("/zzharu/gateway/batchOperation.action");
const QString kBooks = QStringLiteral("/zzharu/snsresource/getBookList.action");
const QString kProgrammes = QStringLiteral("/zzharu/snsresource/getAlbumnList.action");

// One gateway reply entry: the call's canonical text and its own reply as JSON text.
QJsonObject entry(const QString& name, const QString& result) {
  // The result is JSON kept as a string inside JSON, so the model has to parse it a second time.
  // The name must equal a key of parseJsonDic exactly, or the entry gives no section.
  return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("result"), result}};
}

// Tests use load to check the model without a page, and openCentre or openList to drive a real
// page that has finished its first load.
class PersonalCentreHomeTest : public SocialUiTest {
 protected:
  // Runs the model for `person` against the service and waits for its answer.
  bool load(Model& model, qint64 person) {
    // The id becomes part of each request line, so it has to be set before the request is built.
    model.setAnnouncerId(person);
    bool done = false, ok = false;
    // Both callbacks end the wait, but only success sets ok. A refused load therefore returns
    // false instead of running into the wait's limit.
    model.requestDataSuccess([&] { done = ok = true; }, [&](const ZQErrorPtr&) { done = true; });
    EXPECT_TRUE(spinUntil([&] { return done; }));
    return ok;
  }
  ZQPersonalCenterVC* openCentre(qint64 id, const QString& name) {
    auto person = std::make_shared<ZQAnnouncer>();
    person->aId = id;
    person->nickName = name;
    auto* centre = new ZQPersonalCenterVC(1);
    centre->setCurAnnouncer(person);
    showPushed(centre);
    // An error ends this wait as well as content does, so a test that needs sections must check
    // displayState itself.
    EXPECT_TRUE(driver->runUntil([&] { return centre->mainPage()->displayState() != Home::StateLoading; }));
    driver->settle();
    return centre;
  }
  // The list of `user`'s books or programmes, titled as the centre titles it, with the
  // user's nickname of the service.
  List* openList(qint64 user, qint64 type) {
    // A user missing from this map gets an empty nickname, and the title is then the suffix alone.
    // Add new test users here.
    static const QMap<qint64, QString> nicknames{
        {2001, QStringLiteral("小鲸鱼")}, {3005, QStringLiteral("青禾")}, {4002, QStringLiteral("听书小满")}};
    auto* list = new List;
    list->setCurId(user);
    list->setContentType(type);
    list->setTitle(nicknames.value(user) + (type == List::Books ? QStringLiteral("的书籍") : QStringLiteral("的节目")));
    showPushed(list);
    // Waits for the loading view to go, not for rows, because empty and failed lists are opened
    // through this helper too.
    EXPECT_TRUE(driver->runUntil([&] { return list->loadingWaitingView()->isHidden(); }));
    driver->settle();
    return list;
  }
  // A view that was never created counts as not shown.
  static bool shows(ui::View* v) { return v && !v->isHidden(); }
  // Only for tables that have a footer, since its result is used without a check. The home page's
  // table has none.
  static bool ended(List* list) { return footer(list->tableView())->state() == ZQRefreshFooter::State::NoMoreData; }
};

TEST_F(PersonalCentreHomeTest, OneGatewayRequestWhoseLinesAreTheModelsKeys) {
  Model model;
  ASSERT_TRUE(load(model, 3005));
  // Books, programmes and the recent listens of 青禾, in the order the lines were sent.
  EXPECT_EQ(model.topTitles(), (QStringList{QStringLiteral("发布的书籍"), QStringLiteral("上传的节目"), QStringLiteral("最近常听")}));
  // dataSource runs parallel to topTitles: the items at index 0 belong to the title at index 0.
  ASSERT_EQ(model.dataSource().size(), 3);
  EXPECT_EQ(model.dataSource().at(0).size(), 3);
  const QJsonArray operations =
      QJsonDocument::fromJson(lastParams(kBatch).value(QStringLiteral("operations")).toString().toUtf8()).array();
  // All five calls are sent although three sections come back. The two collection calls leave no
  // section for this person.
  ASSERT_EQ(operations.size(), 5);
  QStringList sent;
  for (const QJsonValue& line : operations) sent << line.toString();
  QStringList keys = model.parseJsonDic().keys();
  // Both sides are sorted because this comparison is about the set of lines. The sending order is
  // checked separately through the first and last line.
  std::sort(keys.begin(), keys.end());
  QStringList sortedSent = sent;
  std::sort(sortedSent.begin(), sortedSent.end());
  EXPECT_EQ(keys, sortedSent);
  // parseJsonDic leads from a line's full text to its call number, which is how a reply finds its
  // section type. A changed parameter order in the line would break that match.
  EXPECT_EQ(model.parseJsonDic().value(sent.at(0)), Model::PublishedBooks);
  EXPECT_EQ(sent.at(4), QStringLiteral("/zzharu/bookclient/getNewRecents.action?size=10&userId=3005"));
  EXPECT_EQ(model.parseJsonDic().value(QStringLiteral("/zzharu/collection/getFolders.action?opType=H&referId=0&size=3&userId=3005")),
            Model::CreatedCollections);
  // A recent book of the catalogue comes back as a book, a programme as a programme.
  const auto& recent = model.dataSource().at(2);
  // Guards first() and last(), which must not be called on an empty list.
  ASSERT_FALSE(recent.isEmpty());
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQProgramme>(recent.first()));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQBook>(recent.last()));
}

TEST_F(PersonalCentreHomeTest, RepliesOfEveryShapeBecomeSectionsInTheirOrder) {
  Model model;
  model.setAnnouncerId(7);
  // Each build method registers its line in parseJsonDic. Without these calls the model would know
  // no names and drop every entry.
  for (auto build : {&Model::buildPublishBookRequest, &Model::buildPublishProgrammeRequest, &Model::buildMyCreateCollectionRequest,
                     &Model::buildCollectAnnCollectionReqeust, &Model::buildListenHistoryReqeust})
    (model.*build)();
  // Looks the map up backwards, from call number to line: 2 gives the books line and 4 the recent
  // listens line. The text contains the user id.
  auto key = [&](int call) { return model.parseJsonDic().key(call); };
  auto books = [](int n) {
    QJsonArray list;
    for (int i = 0; i < n; ++i) list.append(QJsonObject{{"bookId", 100 + i}, {"bookName", QStringLiteral("书%1").arg(i)}});
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson());
  };
  // Five entries of which three survive: the one of type 3 is dropped, and so is the bare string,
  // which is no object.
  const QString recents =
      QStringLiteral(R"({"list": [{"entityType": 2, "entityId": 1}, {"entityType": 3, "entityId": 2},
                     {"entityType": 4, "entityId": 3}, {"entityType": 1, "entityId": 4}, "x"]})");
  // counts holds the number of items for the title at the same index.
  struct Case {
    const char* name;
    QJsonArray list;
    QStringList titles;
    QList<int> counts;
  };
  // Sections follow the order of the reply, not of the requests. Recent listens get a section
  // whenever their call is answered, even with 0 items or broken JSON, while books whose result
  // cannot be read get none.
  const Case cases[] = {
      {"nothing at all", {entry(key(4), QStringLiteral(R"({"list": []})"))}, {QStringLiteral("最近常听")}, {0}},
      {"two books", {entry(key(2), books(2)), entry(key(4), QString())}, {QStringLiteral("发布的书籍"), QStringLiteral("最近常听")}, {2, 0}},
      {"three books after the listens", {entry(key(4), recents), entry(key(2), books(3))},
       {QStringLiteral("最近常听"), QStringLiteral("发布的书籍")}, {3, 3}},
      // A refused call gives what its result carries; the status is not read.
      {"a refused call with a list", {entry(key(2), QStringLiteral(R"({"status": 9, "list": [{"bookId": 1}]})"))},
       {QStringLiteral("发布的书籍")}, {1}},
      {"a result that is not JSON", {entry(key(2), QStringLiteral("<html>")), entry(key(4), QStringLiteral("{"))},
       {QStringLiteral("最近常听")}, {0}},
      {"an unknown name and an entry without one",
       {entry(QStringLiteral("/elsewhere?x=1"), books(2)), QJsonObject{{"result", books(2)}}, QJsonValue(5)}, {}, {}},
  };
  for (const Case& c : cases) {
    // A new model for each case, so that no sections carry over from the case before.
    Model fresh;
    // Must be the same id as in the model that made the keys. With another id the lines would
    // differ and no entry would match.
    fresh.setAnnouncerId(7);
    for (auto build : {&Model::buildPublishBookRequest, &Model::buildPublishProgrammeRequest, &Model::buildMyCreateCollectionRequest,
                       &Model::buildCollectAnnCollectionReqeust, &Model::buildListenHistoryReqeust})
      (fresh.*build)();
    // The reply is handed to the parser directly, so shapes can be tried that the local service
    // does not send.
    fresh.parseBatchRequestJsonData(QJsonObject{{"list", c.list}});
    EXPECT_EQ(fresh.topTitles(), c.titles) << c.name;
    QList<int> counts;
    for (const auto& items : fresh.dataSource()) counts << int(items.size());
    EXPECT_EQ(counts, c.counts) << c.name;
  }
  // Type 3 is dropped; types 2 and 1 are programmes and 4 a book, in the reply's order.
  Model typed;
  typed.setAnnouncerId(7);
  // Only this one line is registered, which makes keys().first() below the recent listens line.
  typed.buildListenHistoryReqeust();
  typed.parseBatchRequestJsonData(QJsonObject{{"list", QJsonArray{entry(typed.parseJsonDic().keys().first(), recents)}}});
  const auto& items = typed.dataSource().at(0);
  ASSERT_EQ(items.size(), 3);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQProgramme>(items.at(0)));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQBook>(items.at(1)));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQProgramme>(items.at(2)));
}

TEST_F(PersonalCentreHomeTest, AFailedLoadKeepsTheEarlierSectionsAndTheErrorViewLoadsAgain) {
  ZQPersonalCenterVC* centre = openCentre(3005, QStringLiteral("青禾"));
  Home* home = centre->mainPage();
  // A copy taken before the failure, to compare with what the model holds afterwards.
  const QStringList titles = home->vcModel()->topTitles();
  ASSERT_EQ(home->displayState(), Home::StateContent);
  EXPECT_EQ(labelsWithoutValue(*driver, home->view()), QStringList());
  EXPECT_FALSE(footer(home->myTableView())) << "the home page pages nothing";
  save(QStringLiteral("personal_home_content_375"), home->view());
  // Has to come before the load it should hit. It covers one request only, so the reload by the
  // button further down succeeds without any reset.
  failNext(kBatch, QStringLiteral("code=9"));
  home->loadMainPageData();
  ASSERT_TRUE(driver->runUntil([&] { return home->displayState() == Home::StateError; }));
  driver->settle();
  // The model keeps its sections through the failure; only the table is hidden behind the error
  // view.
  EXPECT_EQ(home->vcModel()->topTitles(), titles);
  EXPECT_TRUE(shows(home->errorView()));
  EXPECT_TRUE(home->myTableView()->isHidden());
  save(QStringLiteral("personal_home_error_375"), home->view());
  ASSERT_TRUE(driver->tap(home->errorView()->reloadButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return home->displayState() == Home::StateContent; }));
}

TEST_F(PersonalCentreHomeTest, TheHomePageLaysOutItsSectionsAndOpensWhatIsTapped) {
  ZQPersonalCenterVC* centre = openCentre(3005, QStringLiteral("青禾"));
  Home* home = centre->mainPage();
  ui::TableView* table = home->myTableView();
  ASSERT_EQ(table->numberOfSections(), 3);
  // Row heights of the books section: a gap of 10, the title of 35, two books of 85 and the bottom
  // row of 36. Three books were loaded for this person but two are laid out; the bottom row leads
  // to the full list.
  EXPECT_EQ(home->cellHeightDic().at(0), (QList<double>{10, 35, 85, 85, 36}));
  EXPECT_TRUE(qobject_cast<ZQRecommandViewBottomTitleCell*>(driver->cellAt(table, {0, 4})));
  struct Tap {
    const char* name;
    ui::IndexPath path;
    std::function<bool(ui::ViewController*)> opened;
  };
  // Items start at row 2, after the gap and the title, so {0, 2} is the first book and {0, 4} the
  // bottom row after the two books.
  const Tap taps[] = {
      {"a book", {0, 2}, [](ui::ViewController* vc) { return qobject_cast<ZQBBookDetailVC*>(vc) != nullptr; }},
      {"all books",
       {0, 4},
       [](ui::ViewController* vc) {
         // The id, the type and the nickname in the title must all travel from the home page to
         // the list it opens.
         auto* list = qobject_cast<List*>(vc);
         return list && list->curId() == 3005 && list->contentType() == 0 && list->title() == QStringLiteral("青禾的书籍");
       }},
      {"a programme", {1, 2}, [](ui::ViewController* vc) { return qobject_cast<ZQLProgrammeDetailVC*>(vc) != nullptr; }},
      {"a recent programme, which does not play",
       {2, 2},
       [](ui::ViewController* vc) { return qobject_cast<ZQLProgrammeDetailVC*>(vc) != nullptr; }},
  };
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.name);
    // Calls the table's selection handler directly, so the row need not be scrolled into view
    // first.
    home->didSelectRowAtIndexPath(table, t.path);
    driver->settle();
    EXPECT_TRUE(t.opened(nav->topViewController()));
    // Going back after each case lets the next one start from the centre, and the last check of
    // this test relies on it.
    nav->popViewController(false);
    driver->settle();
  }
  // The gap and title rows open nothing.
  home->didSelectRowAtIndexPath(table, {0, 1});
  EXPECT_EQ(nav->topViewController(), centre);
}

TEST_F(PersonalCentreHomeTest, APersonWithNothingShowsTheEmptyRecentRow) {
  // The service's user 4777 published, made, collected and listened to nothing.
  ZQPersonalCenterVC* centre = openCentre(4777, QStringLiteral("新来的"));
  Home* home = centre->mainPage();
  ASSERT_EQ(home->vcModel()->topTitles(), QStringList{QStringLiteral("最近常听")});
  const double tableHeight = home->myTableView()->bounds().height();
  // With no items one row follows the title and takes the height left, table height minus 48, but
  // at least 100. A table 600 high gives 552; one 120 high would give 72 and so gets 100.
  EXPECT_EQ(home->cellHeightDic().at(0), (QList<double>{10, 35, std::max(100.0, tableHeight - 48)}));
  EXPECT_TRUE(driver->findByText(QStringLiteral("没有，没有，居然没有")));
  EXPECT_TRUE(driver->findByText(QStringLiteral("TA最近可能就没有认认真真收听过")));
  // The newcomer has no avatar either, so the head keeps its placeholder.
  QStringList noAvatar = kCoverPlaceholders;
  // Removed from a copy, so the shared list stays whole for the other pictures.
  noAvatar.removeAll(QStringLiteral("default_head"));
  save(QStringLiteral("personal_home_empty_375"), nullptr, noAvatar);
}

TEST_F(PersonalCentreHomeTest, RecentListenRowsAndTheirLines) {
  ZQPersonalCenterVC* centre = openCentre(3008, QStringLiteral("林溪"));
  Home* home = centre->mainPage();
  // The section's index depends on how many sections before it have content, so it is looked up by
  // title. A missing title gives -1, which the next check catches.
  const int recent = int(home->vcModel()->topTitles().indexOf(QStringLiteral("最近常听")));
  ASSERT_GE(recent, 0);
  ui::TableView* table = home->myTableView();
  const int rows = table->numberOfRowsInSection(recent);
  // More than 3 rows means at least two listens after the gap and title, so the loop sees a row
  // that is not the last.
  ASSERT_GT(rows, 3);
  table->scrollToRowAtIndexPath({recent, rows - 1}, ui::TableViewScrollPosition::Bottom, false);
  driver->settle();
  // Runs to the very last row: this section ends with a listen, not with a bottom row, and even
  // that listen keeps its line.
  for (int r = 2; r < rows; ++r) {
    auto* row = qobject_cast<ZQRecentListenCell*>(driver->cellAt(table, {recent, r}));
    ASSERT_TRUE(row) << r;
    EXPECT_FALSE(row->bottomPartLine()->isHidden()) << r;
  }
  save(QStringLiteral("personal_home_recent_rows_375"), home->view());
}

TEST_F(PersonalCentreHomeTest, PagesOfTwentyThenTheNextAfterTheLastShown) {
  List* list = openList(4002, List::Books);
  // The first page is asked for with referId 0 and opType H.
  EXPECT_TRUE(hasParams(lastParams(kBooks), {{"userId", 4002}, {"size", 20}, {"referId", 0}, {"opType", "H"}}));
  ASSERT_EQ(list->programList().size(), 20);
  EXPECT_FALSE(ended(list));
  save(QStringLiteral("personal_list_books_375"));
  // Calls the footer's refresh handler directly in place of a pull at the end of the list.
  list->refreshDidBegining(list->refreshFooterView());
  ASSERT_TRUE(driver->runUntil([&] { return list->programList().size() == 25; }));
  // The next page is asked for with opType T and the id of the last book shown, 7020. It brings 5
  // books, which are added to the 20; fewer than a full page, so the list ends.
  EXPECT_TRUE(hasParams(lastParams(kBooks), {{"referId", 7020}, {"opType", "T"}}));
  EXPECT_TRUE(ended(list));
  // The last row shows the whole bottom line.
  list->tableView()->scrollToRowAtIndexPath({0, 24}, ui::TableViewScrollPosition::Bottom, false);
  driver->settle();
  // Row 24 came with the second page, so this also shows that added rows open their book.
  list->didSelectRowAtIndexPath(list->tableView(), {0, 24});
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQBBookDetailVC*>(nav->topViewController()));
}

TEST_F(PersonalCentreHomeTest, AShortFirstPageEndsTheListAtOnce) {
  List* list = openList(3005, List::Programmes);
  EXPECT_EQ(list->programList().size(), 2);
  // Two programmes are fewer than the page size of 20, so the end is known without asking for a
  // second page.
  EXPECT_TRUE(ended(list));
  save(QStringLiteral("personal_list_programmes_375"));
}

TEST_F(PersonalCentreHomeTest, EmptyAndFailedListsAndTheUploadGuide) {
  List* books = openList(2001, List::Books);
  EXPECT_TRUE(shows(books->emptyView()));
  EXPECT_EQ(books->emptyView()->errorMessageLabel()->text(), QStringLiteral("还没有发布过书籍"));
  // A books list offers no button when empty. It may be absent or hidden, and the null test comes
  // first so that isHidden is never called on null.
  EXPECT_TRUE(!books->emptyView()->reloadButton() || books->emptyView()->reloadButton()->isHidden());
  save(QStringLiteral("personal_list_books_empty_375"));

  List* programmes = openList(2001, List::Programmes);
  EXPECT_EQ(programmes->emptyView()->errorMessageLabel()->text(), QStringLiteral("还没有上传过节目"));
  ASSERT_TRUE(programmes->emptyView()->reloadButton());
  EXPECT_EQ(programmes->emptyView()->reloadButton()->titleForState(ui::StateNormal), QStringLiteral("上传指引"));
  save(QStringLiteral("personal_list_programmes_empty_375"));
  // On an empty programmes list this button opens the guide; on the error view below, the button
  // of the same name loads again.
  ASSERT_TRUE(driver->tap(programmes->emptyView()->reloadButton())) << driver->lastFailure().toStdString();
  driver->settle();
  auto* guide = qobject_cast<ZQWebViewController*>(nav->topViewController());
  ASSERT_TRUE(guide);
  // The host is read from the configuration, so the check holds for whichever host is set.
  EXPECT_EQ(List::announcerGuideUrl(),
            Config::value(QStringLiteral("host.mobileWeb")) +
                QStringLiteral("/about/anchor/index?source=download-header-footer-search&dozlyref=app&embed=app"));
  nav->popViewController(false);
  driver->settle();

  // Set before the list opens, because opening it sends the request. The failure is used up by
  // then, and the reload gets the two programmes.
  failNext(kProgrammes, QStringLiteral("code=9"));
  List* failed = openList(3005, List::Programmes);
  EXPECT_TRUE(shows(failed->errorView()));
  save(QStringLiteral("personal_list_failed_375"));
  ASSERT_TRUE(driver->tap(failed->errorView()->reloadButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return failed->programList().size() == 2; }));
}

TEST_F(PersonalCentreHomeTest, TheOwnListStoresTheUsersCountAnotherUsersLeavesItAlone) {
  auto me = std::make_shared<ZQUser>();
  me->userId = 4002;
  me->token = QStringLiteral("tok-4002");
  // The counts start at 1, a value the service does not give, so a later 25 must have been written
  // by the list.
  me->bookCount = 1;
  me->albumCount = 1;
  ZQUserManager::shareUserManager().setActiveUser(me);
  // Stored with the old count first, so the value read back later shows that the list updated the
  // database too.
  ASSERT_TRUE(ZQDBManager::shareDBManager().modifyUser(*me, 0));
  openList(4002, List::Books);
  openList(4002, List::Programmes);
  // Only the first page of 20 is loaded at this point, so 25 is the user's whole count and not the
  // number of rows. It arrives in the same object that was set as active user.
  EXPECT_EQ(me->bookCount, 25);
  EXPECT_EQ(me->albumCount, 25);
  EXPECT_EQ(ZQDBManager::shareDBManager().queryUserWithUserId(4002)->bookCount, 25);
  openList(3005, List::Books);
  openList(3005, List::Programmes);
  // User 3005 has 2 programmes, for example, so a list that stored counts without comparing users
  // would change these values.
  EXPECT_EQ(me->bookCount, 25);
  EXPECT_EQ(me->albumCount, 25);
}

TEST_F(PersonalCentreHomeTest, EmbeddedWithoutABarItPushesOntoTheSelectedTab) {
  auto* tabs = new ZQTBViewController;
  ui::ViewController::setRootViewController(window.get(), tabs);
  driver->settle();
  // The pages below go onto this tab's own navigation controller, not onto the fixture's nav.
  ui::NavigationController* tabNav = tabs->currentSelectedNavigationController();
  ASSERT_TRUE(tabNav);
  auto* host = new ZQBaseVC;
  auto* list = new List(4002, List::Programmes);
  // Set before the view is first asked for, so it is laid out without a bar. The table's y of 0
  // below depends on it.
  setHideCustomNaviBar(list, true);
  // The list is only a child of the host and is never pushed itself, yet its detail page must land
  // on the tab's stack.
  host->addChildViewController(list);
  host->view()->addSubview(list->view());
  tabNav->pushViewController(host, false);
  driver->settle();
  ASSERT_TRUE(driver->runUntil([&] { return list->programList().size() == 20; }));
  EXPECT_DOUBLE_EQ(list->tableView()->frame().y(), 0);
  list->didSelectRowAtIndexPath(list->tableView(), {0, 0});
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQLProgrammeDetailVC*>(tabNav->topViewController()));
}

}  // namespace
}  // namespace zq::test::personal_centre_home_test
