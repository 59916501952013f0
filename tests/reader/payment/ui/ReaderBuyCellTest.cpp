// The in-page buy view on a plain host: the title, price and balance lines and the button
// by price record, balances and login; the highlighted number; the loading look; and the
// buy page that is one buy view.
#include <gtest/gtest.h>

#include "models/ZQUser.h"
#include "pay/ui/MoneyScreensSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/payment/ZQRBookPrice.h"
#include "reader/payment/ui/ZQRReadChapterBuyVC.h"
#include "reader/payment/ui/ZQRReaderBuyCell.h"
#include "reader/reading/ZQRChapterDataHolder.h"
#include "reader/reading/ui/CTDisplayView.h"
#include "reader/reading/ui/ZQRReadDisplayCell.h"

namespace zq::test {
namespace reader_buy_cell_test {

// Drives the in-page buy view with hand-made chapter data and checks its texts, button, frames and
// loading look. chapter builds a holder with a price record, and show hands it to a single cell
// that is reused within a test, so each step also proves that the texts of the one before are
// replaced. The cell reads its balances from the shared user manager, so becomeReader has to run
// before show. Prices are in fen, and the expected texts show ten coins to the yuan.
constexpr qint64 kChapterId = 503007;

class ReaderBuyCellTest : public MoneyScreenTest {
 protected:
  static void becomeReader(double coin, quint64 tickets) {
    auto user = std::make_shared<ZQUser>();
    user->userId = 3001;
    user->coin = coin;
    user->ticketBalance = tickets;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  // allPrice prices the whole book, and wordsPrice above 0 marks a book sold by chapter. Without
  // chapterPrice the record has no entry for the chapter, which is how the "not listed" row gets a
  // price of 0.
  static std::shared_ptr<ZQRChapterDataHolder> chapter(double allPrice, double wordsPrice,
                                                       std::optional<qint64> chapterPrice) {
    auto c = std::make_shared<ZQRChapter>();
    c->chapterId = kChapterId;
    c->bookId = 503;
    c->section = 7;
    c->payType = 1;
    auto holder = std::make_shared<ZQRChapterDataHolder>(c);
    auto price = std::make_shared<ZQRBookPrice>();
    price->allPrice = allPrice;
    price->wordsPrice = wordsPrice;
    if (chapterPrice) price->resDict.insert(QString::number(kChapterId), *chapterPrice);
    holder->price = price;
    return holder;
  }
  ZQRReaderBuyCell* show(std::shared_ptr<ZQRChapterDataHolder> data) {
    if (!m_cell) {
      ui::View* host = mainVC->view();
      m_cell = new ZQRReaderBuyCell(host->bounds());
      host->addSubview(m_cell);
    }
    // The data goes in first because the two setup calls after it work from the cell's current
    // chapter. They are called by hand here, since no reading page does it for the cell.
    m_cell->setChapterData(std::move(data));
    m_cell->setupAppearance();
    m_cell->setupData();
    driver->settle();
    return m_cell;
  }
  ZQRReaderBuyCell* m_cell = nullptr;
};

TEST_F(ReaderBuyCellTest, LinesAndButtonByPriceBalanceAndLogin) {
  const struct {
    const char* name;
    double allPrice, wordsPrice;
    std::optional<qint64> chapterPrice;
    // False puts the anonymous user in place of the reader. The button then offers the purchase
    // even though a balance of 0 is far below the 1999 fen.
    bool loggedIn;
    // Both balances are added up in fen against the price. 100 coins are 1000 fen, short of the
    // whole book's 1999; 12 coins and 5 fen of tickets are 125 and just enough, while 4 fen leave
    // 124.
    double coin;
    quint64 tickets;
    QString title, price, balance, button;
  } cases[] = {
      {"by chapter", 0, 5, 125, true, 100, 0, "本章收费，购买后可以继续阅读", "本章价格：12.5墨鲸币",
       "我的余额：100墨鲸币 0元听读券", "我要购买"},
      {"whole wins", 1999, 5, 125, true, 100, 0, "本书收费，购买后可以继续阅读", "整本价格：199.9墨鲸币",
       "我的余额：100墨鲸币 0元听读券", "余额不足，去充值"},
      {"not listed", 0, 5, std::nullopt, true, 0, 0, "本章收费，购买后可以继续阅读", "本章价格：0墨鲸币",
       "我的余额：0墨鲸币 0元听读券", "我要购买"},
      {"balances", 0, 5, 125, true, 234.56, 250, "本章收费，购买后可以继续阅读", "本章价格：12.5墨鲸币",
       "我的余额：234.5墨鲸币 2.5元听读券", "我要购买"},
      // Coins and tickets together: 12 coins and 5 fen make exactly 12.5 coins.
      {"exactly", 0, 5, 125, true, 12, 5, "本章收费，购买后可以继续阅读", "本章价格：12.5墨鲸币",
       "我的余额：12墨鲸币 0.05元听读券", "我要购买"},
      {"a fen short", 0, 5, 125, true, 12, 4, "本章收费，购买后可以继续阅读", "本章价格：12.5墨鲸币",
       "我的余额：12墨鲸币 0.04元听读券", "余额不足，去充值"},
      {"nobody logged in", 1999, 0, std::nullopt, false, 0, 0, "本书收费，购买后可以继续阅读", "整本价格：199.9墨鲸币",
       "我的余额：0墨鲸币 0元听读券", "我要购买"},
      // No price above 0: no price line rather than an earlier chapter's.
      {"no price", 0, 0, 125, true, 0, 0, "本章收费，购买后可以继续阅读", "", "我的余额：0墨鲸币 0元听读券", "我要购买"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    becomeReader(c.coin, c.tickets);
    if (!c.loggedIn) {
      auto anonymous = std::make_shared<ZQUser>();
      anonymous->userId = kAnonymousUserId;
      ZQUserManager::shareUserManager().setActiveUser(anonymous);
      // The row means nothing unless the manager really treats this id as logged out, so the test
      // stops here otherwise.
      ASSERT_FALSE(ZQUserManager::shareUserManager().clientIsLogin());
    }
    ZQRReaderBuyCell* cell = show(chapter(c.allPrice, c.wordsPrice, c.chapterPrice));
    EXPECT_EQ(cell->msgTitle()->text(), c.title);
    EXPECT_EQ(cell->priceLabel()->text(), c.price);
    EXPECT_EQ(cell->blanceText()->text(), c.balance);
    EXPECT_EQ(cell->buyButton()->currentTitle(), c.button);
    // The flag and the button must agree in every row, including those with no price or no login,
    // where the balance counts as enough.
    EXPECT_EQ(cell->balanceEnough(), c.button == "我要购买");
  }
  // A short balance forced by a failed automatic purchase changes the button only.
  becomeReader(100, 0);
  ZQRReaderBuyCell* cell = show(chapter(0, 5, 125));
  cell->setupBuyButtonBalanceEnough(false);
  EXPECT_EQ(cell->buyButton()->currentTitle(), "余额不足，去充值");
  // The forced look does not touch the computed state: 100 coins are 1000 fen against a price of
  // 125, so the flag stays true while the button asks for a recharge.
  EXPECT_TRUE(cell->balanceEnough());
}

TEST_F(ReaderBuyCellTest, TheNumberStandsOutAndTheLayoutFollowsThePage) {
  becomeReader(100, 0);
  ZQRReaderBuyCell* cell = show(chapter(0, 5, 125));
  const ui::AttributedString price = cell->priceLabel()->attributedText();
  // The full-width colon is the border of the highlight: the number after it is larger and
  // coloured, and the colon itself keeps the look of the label text.
  const int colon = int(price.text().indexOf(QStringLiteral("：")));
  EXPECT_EQ(*price.attributesAt(colon + 1).color, QColor(243, 156, 17));
  EXPECT_EQ(price.attributesAt(colon + 1).font->pointSizeF(), 24);
  EXPECT_EQ(price.attributesAt(colon).font->pointSizeF(), 15);
  EXPECT_EQ(*price.attributesAt(colon).color, QColor(54, 46, 34));
  // No colon before the coin name: nothing highlighted; no text, no line.
  const ui::AttributedString odd = cell->attriPriceTextWithPriceValueString(QStringLiteral("墨鲸币：12"));
  // A single run means that the whole text has one set of attributes.
  EXPECT_EQ(odd.runs().size(), 1u);
  EXPECT_TRUE(cell->attriPriceTextWithPriceValueString(QString()).isEmpty());

  // The preview fills the upper half between the reading page's margins.
  const QSizeF size = cell->bounds().size();
  // The half is rounded up, so a height of 667 gives 334. The preview ends there, and the title
  // starts 35 points lower, at 369.
  const double half = std::ceil(size.height() / 2);
  EXPECT_EQ(cell->displayView()->frame(),
            QRectF(ZQRReadDisplayCell::leftOffset(), ZQRReadDisplayCell::topOffset(),
                   size.width() - 2 * ZQRReadDisplayCell::leftOffset(), half - ZQRReadDisplayCell::topOffset()));
  EXPECT_EQ(cell->msgTitle()->frame(), QRectF(std::floor((size.width() - 218) / 2), half + 35, 218, 16));
  EXPECT_GT(cell->priceLabel()->frame().top(), cell->leftLine()->frame().top());
  EXPECT_GT(cell->blanceText()->frame().top(), cell->priceLabel()->frame().bottom());
  // The button hangs 15 points under the balance line instead of at a fixed height, so it moves
  // with the lines above it.
  EXPECT_EQ(cell->buyButton()->frame(), QRectF(20, cell->blanceText()->frame().bottom() + 15, size.width() - 40, 44));

  // Loading: the preview, the rules and the price line stay.
  auto loading = chapter(0, 5, 125);
  // The flag belongs to the chapter's data, so it has to be set before show passes the holder to
  // the cell.
  loading->isChapterLoading = true;
  // The cell is the same one as above, so the pointer taken earlier still serves for the checks
  // that follow.
  show(loading);
  EXPECT_TRUE(cell->buyButton()->isHidden());
  EXPECT_TRUE(cell->msgTitle()->isHidden());
  EXPECT_TRUE(cell->blanceText()->isHidden());
  EXPECT_FALSE(cell->priceLabel()->isHidden());
  EXPECT_FALSE(cell->leftLine()->isHidden());
  save("reader-buy-view-loading");
}

TEST_F(ReaderBuyCellTest, TheBuyPageIsOneBuyView) {
  auto* page = new ZQRReadChapterBuyVC;
  // The push comes before the checks so that the page has loaded its view and created the buy view
  // in it.
  push(page);
  ASSERT_TRUE(page->buyView());
  EXPECT_EQ(page->buyView()->superview(), page->view());
  EXPECT_EQ(page->buyView()->frame(), page->view()->bounds());
}

}  // namespace reader_buy_cell_test
}  // namespace zq::test
