// The store home's banner: its pages (layout, the author line, the cut title and
// description), the carousel asking for three pages of a one-book banner, a reload that
// keeps a chosen page when the list shrinks, the page dots at the bottom left for any
// page count, a tap reaching the delegate with the current page, and the picture.
#include <QJsonDocument>
#include <QJsonObject>
#include <QTransform>

#include "models/ZQRRecommendBook.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTestFixture.h"
#include "reader/framework/ui/views/ZQRHeaderRefreshView.h"
#include "reader/store/ZQRRecommendBookListApi.h"
#include "reader/store/ui/ZQRBookStoreViewController.h"
#include "reader/store/ui/ZQRCycleItemView.h"
#include "reader/store/ui/ZQRCycleView.h"
#include "widgets/ui/banners/ZQPageControl.h"

namespace zq::test::store_banner {
namespace {

using ui::test::UiTest;

std::shared_ptr<ZQRRecommendBook> bannerBook(qint64 id, const QString& name, const QString& author,
                                             const QString& desc = QStringLiteral("一句话简介")) {
  auto book = std::make_shared<ZQRRecommendBook>();
  book->initialize();
  book->bookId = id;
  book->resType = 15;
  book->name = name;
  book->author = author;
  book->desc = desc;
  return book;
}

// The store's part: one page per book, each made and bound when asked; taps recorded.
class BannerSource : public XLCycleScrollViewDatasource, public XLCycleScrollViewDelegate {
 public:
  QList<std::shared_ptr<ZQRRecommendBook>> books;
  QList<qint64> asked;
  QList<qint64> tapped;
  double width = 375;
  qint64 numberOfPages() override { return books.size(); }
  ui::View* pageAtIndex(qint64 index) override {
    asked << index;
    auto* page = new ZQRCycleItemView(QRectF(0, 0, width, 168));
    page->bindWithDataSource(QVariant::fromValue(books.value(index)));
    return page;
  }
  void didClickPage(XLCycleScrollView*, qint64 index) override { tapped << index; }
};

QStringList pageTitles(const XLCycleScrollView* banner) {
  QStringList titles;
  for (ui::View* view : banner->curViews()) {
    auto* page = qobject_cast<ZQRCycleItemView*>(view);
    titles << (page ? page->titleLabel()->text() : QStringLiteral("?"));
  }
  return titles;
}

class StoreBanner : public UiTest {
 protected:
  // The store's refresh header, on which the banner stands there: the banner's ground.
  // Returns the banner's frame on it.
  QRectF storeGround() {
    const double width = root->bounds().width();
    auto* header = new ZQRHeaderRefreshView(QRectF(0, 0, width, ZQRBookStoreViewController::kRefreshHeaderHeight));
    root->addSubview(header);
    return QRectF(0, kStoreTableTop, width, ZQRBookStoreViewController::kBannerHeight);
  }
  // The contrast of white text over the mean of its ground under `label`'s frame, the text
  // hidden.
  double whiteTextContrast(ui::Label* label) {
    label->setHidden(true);
    const QImage shot = driver->picture();
    label->setHidden(false);
    const double scale = shot.width() / root->bounds().width();
    const QRect px = QTransform::fromScale(scale, scale).mapRect(label->convertRectTo(label->bounds(), nullptr)).toAlignedRect();
    return ui::contrastRatio(ui::meanLuminance(shot, px), QColor(Qt::white));
  }
  static constexpr double kStoreTableTop = 64;  // the store's list under its bar
  ZQRCycleView* makeBanner(int count) {
    source.books.clear();
    for (int i = 0; i < count; ++i)
      source.books << bannerBook(7100 + i, QStringLiteral("第%1本").arg(i), QStringLiteral("作者%1").arg(i));
    auto* banner = new ZQRCycleView(storeGround());
    banner->setEnableAutoScroll(false);
    root->addSubview(banner);
    banner->setDelegate(&source);
    banner->setDataource(&source);
    driver->settle();
    return banner;
  }
  BannerSource source;
};

TEST(StoreBannerPage, TheAuthorLineNamesTheFirstAuthor) {
  const std::pair<const char*, const char*> cases[] = {
      {"周屿，林默", "周屿/著"}, {"林默", "林默/著"}, {"林默,周屿", "林默,周屿/著"}, {"", ""}, {"，林默", ""}};
  for (const auto& [author, line] : cases) {
    SCOPED_TRACE(author);
    EXPECT_EQ(ZQRCycleItemView::authorLine(QString::fromUtf8(author)), QString::fromUtf8(line));
  }
}

TEST_F(StoreBanner, APageLaysItsTextBesideTheCover) {
  auto* page = new ZQRCycleItemView(storeGround());
  root->addSubview(page);
  page->bindWithDataSource(QVariant::fromValue(bannerBook(
      7101, QStringLiteral("一个很长很长的书名，长到两行都放不下，还要再多写一些字才行"), QStringLiteral("周屿，林默"),
      QStringLiteral("这是一段很长的简介，一行放不下，应当只显示一行，后面的字都看不见"))));
  driver->settle();
  EXPECT_EQ(page->coverBackImage()->frame(), QRectF(375 - 15 - 90, 168 - 23 - 125, 90, 125));
  EXPECT_EQ(page->coverImage()->frame(), QRectF(270, 20, 84.5, 116.5));
  EXPECT_EQ(page->coverBackImage()->image(), ui::ImageStore::named(QStringLiteral("defaultbook")));
  const QRectF box = page->containerView()->frame();
  EXPECT_DOUBLE_EQ(box.left(), 15);
  EXPECT_DOUBLE_EQ(box.right(), 270 - 20);
  EXPECT_DOUBLE_EQ(box.center().y(), page->coverImage()->frame().center().y());
  EXPECT_EQ(page->authorLabel()->text(), "周屿/著");
  // Bottom up inside the block: author on the bottom, the hairline 5 above it, the
  // description 12 above that and one line high, the title 8 above and on the top.
  const QRectF author = page->authorLabel()->frame(), line = page->middleLine()->frame(),
               desc = page->descLabel()->frame(), title = page->titleLabel()->frame();
  EXPECT_DOUBLE_EQ(author.bottom(), box.height());
  EXPECT_DOUBLE_EQ(line.bottom(), author.top() - 5);
  EXPECT_DOUBLE_EQ(line.height(), 1.0 / Device::profile().scale);
  EXPECT_DOUBLE_EQ(desc.bottom(), line.top() - 12);
  EXPECT_DOUBLE_EQ(desc.height(), 18);
  EXPECT_DOUBLE_EQ(title.bottom(), desc.top() - 8);
  EXPECT_DOUBLE_EQ(title.top(), 0);
  // The long title takes exactly two lines.
  ui::Label oneLine(QStringLiteral("书"));
  oneLine.setFont(page->titleLabel()->font());
  const double lineHeight = oneLine.sizeThatFits(QSizeF(box.width(), 1e6)).height();
  EXPECT_NEAR(title.height(), 2 * lineHeight, 2);
  for (ui::Label* label : {page->titleLabel(), page->descLabel(), page->authorLabel()})
    EXPECT_EQ(label->textColor(), QColor(Qt::white));
  EXPECT_DOUBLE_EQ(page->descLabel()->alpha(), 0.85);
  // Readable on the store's header: white text at 4.5:1 at least on the ground under it.
  driver->settle();
  for (ui::Label* label : {page->titleLabel(), page->authorLabel()})
    EXPECT_GE(whiteTextContrast(label), 4.5) << label->text().toStdString();
  driver->savePng(outputDir() + "/reader-store", "banner-page");

  // Anything but a book leaves the page as it was.
  page->bindWithDataSource(QVariant(QStringLiteral("不是书")));
  page->bindWithDataSource(QVariant());
  EXPECT_EQ(page->authorLabel()->text(), "周屿/著");
  EXPECT_TRUE(page->titleLabel()->text().startsWith("一个很长"));
}

TEST_F(StoreBanner, OneBookGivesThreePagesOfItAndOneDot) {
  auto* banner = makeBanner(1);
  EXPECT_EQ(source.asked, (QList<qint64>{0, 0, 0}));
  EXPECT_EQ(pageTitles(banner), (QStringList{"第0本", "第0本", "第0本"}));
  EXPECT_EQ(banner->pageControl()->numberOfPages(), 1);
  driver->savePng(outputDir() + "/reader-store", "banner-one");
}

TEST_F(StoreBanner, AShrunkListReloadsOnTheChosenPage) {
  auto* banner = makeBanner(5);
  banner->reloadDataWithStopPage(4);
  EXPECT_EQ(banner->currentPage(), 4);
  EXPECT_EQ(pageTitles(banner), (QStringList{"第3本", "第4本", "第0本"}));
  source.books = source.books.mid(0, 2);
  banner->reloadDataWithStopPage(1);
  EXPECT_EQ(banner->currentPage(), 1);
  driver->settle();
  EXPECT_DOUBLE_EQ(banner->pageControl()->frame().x() + banner->pageControl()->dotRect(0).x(), 20)
      << "the dots move for the new count";
  EXPECT_EQ(pageTitles(banner), (QStringList{"第0本", "第1本", "第0本"}));
  EXPECT_EQ(banner->pageControl()->numberOfPages(), 2);
  EXPECT_EQ(banner->pageControl()->currentPage(), 1);
  // A tap on the page reaches the delegate with the current page.
  EXPECT_TRUE(driver->tap(banner->curViews().at(1)));
  driver->settle();
  EXPECT_EQ(source.tapped, (QList<qint64>{1}));
}

TEST_F(StoreBanner, TheDotsBeginTwentyFromTheLeftForAnyCount) {
  for (const int count : {5, 2}) {
    SCOPED_TRACE(count);
    auto* banner = makeBanner(count);
    driver->settle();
    const ZQPageControl* dots = banner->pageControl();
    EXPECT_DOUBLE_EQ(dots->frame().x() + dots->dotRect(0).x(), 20);
    EXPECT_DOUBLE_EQ(dots->frame().bottom(), 168 - 14);
    EXPECT_EQ(dots->frame().size(), QSizeF(100, 6));
    if (count == 5) driver->savePng(outputDir() + "/reader-store", "banner-five");
    banner->removeFromSuperview();
    banner->deleteLater();
    driver->settle();
  }
}

}  // namespace
}  // namespace zq::test::store_banner
