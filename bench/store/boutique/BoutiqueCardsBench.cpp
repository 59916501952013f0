// A swipe across the 50 cards of the premium picks' picture mode in a phone window: every
// step moves the pager a quarter page, the did-scroll work runs (the cover parallax of the
// visible cards, the page counter and the background check) and the screen is rendered.
// The floor renders the same frames of the same cards with no did-scroll work at all.
#include "support/NavigationStage.h"
#include "support/ViewBenchMain.h"
#include "models/ZQBoutiqueBook.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Render.h"
#include "store/ui/boutique/ZQAnimatedCollectionView.h"
#include "store/ui/boutique/ZQBoutiquePictureVC.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zq;

constexpr int kCards = 50;
constexpr int kStepsPerCard = 4;
constexpr double kScale = 2;

ZQBoutiqueBookList makeBooks() {
  ZQBoutiqueBookList books;
  for (int i = 0; i < kCards; ++i) {
    auto book = std::make_shared<ZQBoutiqueBook>();
    book->bookId = 1000 + i;
    book->name = QStringLiteral("精品%1").arg(i);
    book->author = QStringLiteral("作者%1").arg(i % 7);
    book->announcer = QStringLiteral("主播甲，主播乙，主播丙");
    book->desc = QStringLiteral("倾力打造最新最热最好听的华语有声读物。").repeated(4);
    book->typeName = QStringLiteral("悬疑");
    books.append(book);
  }
  return books;
}

void swipe(benchmark::State& state, bool withScrollWork) {
  zq::bench::NavigationStage stage(true);
  auto* host = new ui::ViewController;
  auto* picture = new ZQBoutiquePictureVC;
  host->addChildViewController(picture);
  picture->view()->setFrame(host->view()->bounds());
  host->view()->addSubview(picture->view());
  picture->didMoveToParentViewController(host);
  stage.nav->pushViewController(host, false);
  stage.driver.settle();
  picture->reloadWithData(makeBooks());
  picture->setIsAllowSubViewScroll(true);
  ZQAnimatedCollectionView* cards = picture->collectionView();
  if (!withScrollWork) cards->setDelegate(nullptr);
  stage.driver.settle();
  const double step = cards->frame().width() / kStepsPerCard;
  const int steps = (kCards - 1) * kStepsPerCard;
  for (auto _ : state) {
    for (int s = 0; s <= steps; ++s) {
      cards->setContentOffset(QPointF(s * step, 0), false);
      cards->layoutIfNeeded();
      benchmark::DoNotOptimize(ui::renderScreen(kScale, false).constBits());
    }
    cards->setContentOffset(QPointF(0, 0), false);
  }
  state.SetItemsProcessed(state.iterations() * (steps + 1));
}

void BM_BoutiqueCards_Swipe(benchmark::State& state) { swipe(state, true); }
void BM_BoutiqueCards_UntouchedFloor(benchmark::State& state) { swipe(state, false); }

BENCHMARK(BM_BoutiqueCards_Swipe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoutiqueCards_UntouchedFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  return zq::bench::runViewBenchmarks(
      argc, argv, {{"card swipe / untouched cards", "BM_BoutiqueCards_Swipe", "BM_BoutiqueCards_UntouchedFloor", zq::bench::kVariants}});
}
