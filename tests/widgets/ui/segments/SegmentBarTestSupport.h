#pragma once
// Page sets of the paging screen's tests: pages that record their appear and disappear
// calls into one shared log, page screens that count what they are handed, and a page set
// whose load the test answers by hand.
#include "API/ZQError.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "screen/ui/ZQSegBarBaseChildVC.h"
#include "screen/ui/ZQSegBarBaseChildVM.h"
#include "screen/ui/ZQSegBarBaseVM.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace zq::test {

// One log for a whole page set: "appear:<title>", "disappear:<title>", "screen:<n>" (a
// page screen was made), "bind:<n>:<title>" (page screen n was handed a page).
struct SegmentLog {
  QStringList events;
  int screensMade = 0;
  void clear() { events.clear(); }
};

class RecordingPageScreen : public ZQSegBarBaseChildVC {
 public:
  RecordingPageScreen(std::shared_ptr<SegmentLog> log, int number) : number(number), m_log(std::move(log)) {}
  void setViewModel(ZQSegBarBaseChildVM* viewModel) override {
    ZQSegBarBaseChildVC::setViewModel(viewModel);
    tableView()->reloadData();
    m_log->events << QStringLiteral("bind:%1:%2").arg(number).arg(viewModel->segmentName());
  }
  int numberOfRowsInSection(ui::TableView* table, int section) override {
    Q_UNUSED(table);
    Q_UNUSED(section);
    ++rowQueries;
    return 8;
  }
  // Rows that say which page the screen shows.
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override {
    ui::TableViewCell* cell = ZQSegBarBaseChildVC::cellForRowAtIndexPath(table, path);
    cell->textLabel()->setText(QStringLiteral("%1 · 第%2条").arg(viewModel() ? viewModel()->segmentName() : QString())
                                   .arg(path.row + 1));
    return cell;
  }
  const int number;
  int rowQueries = 0;

 private:
  std::shared_ptr<SegmentLog> m_log;
};

class RecordingPage : public ZQSegBarBaseChildVM {
 public:
  RecordingPage(const QString& title, std::shared_ptr<SegmentLog> log, QObject* parent = nullptr)
      : ZQSegBarBaseChildVM(parent), m_log(std::move(log)) {
    setSegmentName(title);
  }
  ZQSegBarPageScreenClass viewControllerClass() const override {
    std::shared_ptr<SegmentLog> log = m_log;
    return {screenClassName, [log] {
              ++log->screensMade;
              log->events << QStringLiteral("screen:%1").arg(log->screensMade);
              return new RecordingPageScreen(log, log->screensMade);
            }};
  }
  QString viewModelClassName() const override { return modelClassName; }
  QVariant trackCategoryId() const override { return categoryId; }
  void childVMDidAppear() override {
    m_log->events << QStringLiteral("appear:") + segmentName();
    ZQSegBarBaseChildVM::childVMDidAppear();
  }
  void childVMDidDisappear() override {
    m_log->events << QStringLiteral("disappear:") + segmentName();
    ZQSegBarBaseChildVM::childVMDidDisappear();
  }

  QString screenClassName = QStringLiteral("ZQSubCategoryChildVC");
  QString modelClassName = QStringLiteral("ZQSubCategoryChildVM");
  QVariant categoryId;

 private:
  std::shared_ptr<SegmentLog> m_log;
};

// Pages given up front, or made when the test answers the load.
class TestPageSet : public ZQSegBarBaseVM {
 public:
  explicit TestPageSet(std::shared_ptr<SegmentLog> log, QString title = QStringLiteral("分类"))
      : m_log(std::move(log)) {
    setTitleName(title);
  }
  // Pages titled as given, with category ids 1000 + index.
  void addPages(const QStringList& titles) {
    QList<ZQSegBarBaseChildVM*> pages = viewModels();
    for (const QString& t : titles) {
      auto* page = new RecordingPage(t, m_log, this);
      page->categoryId = 1000 + pages.size();
      pages << page;
    }
    setViewModels(pages);
  }
  void setTitle(const QString& title) { setTitleName(title); }
  RecordingPage* page(int i) const { return static_cast<RecordingPage*>(viewModels().at(i)); }

  void loadDataWithSuccessBlock(Success success, Failure failure) override {
    ++loads;
    pendingSuccess = std::move(success);
    pendingFailure = std::move(failure);
  }
  // Answers the pending load: with these pages, or with a failure.
  void succeed(const QStringList& titles) {
    addPages(titles);
    auto done = std::move(pendingSuccess);
    pendingFailure = nullptr;
    if (done) done(QVariant());
  }
  void fail() {
    auto done = std::move(pendingFailure);
    pendingSuccess = nullptr;
    if (done) done(ZQError::errorWithMessage(QStringLiteral("失败"), -1));
  }
  int loads = 0;
  Success pendingSuccess;
  Failure pendingFailure;

 private:
  std::shared_ptr<SegmentLog> m_log;
};

}  // namespace zq::test
