#include "reader/store/ui/ZQRBookStoreViewModel.h"

#include <QDebug>

#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/store/ui/ZQRBookStoreCategoryVM.h"
#include "reader/store/ui/ZQRBookStoreDiscountVM.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVM.h"
#include "reader/store/ui/ZQRBookStoreRankVM.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookVM.h"
#include "reader/store/ui/ZQRBookStoreRecommendItemVM.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "reader/store/ui/ZQRRecommendMoreListVM.h"
#include "reader/ui/ZQRBookDetailVM.h"
#include "reader/book/ui/ZQRBookFolderBooksVM.h"
#include "reader/store/ui/ZQRHomeBookFolderVM.h"
#include "reader/store/ui/ZQRSubCategoryVM.h"

namespace zq {

namespace {
constexpr qint64 kZQRBookStoreBannerType = 15;
constexpr qint64 kZQRBookStoreFreeType = 18;

// The item view model a command was run with (rows and sections travel as item view models).
std::shared_ptr<ZQRItemViewModel> zqrBookStoreItemOf(const QVariant& input) {
  return input.value<std::shared_ptr<ZQRItemViewModel>>();
}

// A number input as an integer; none for anything else.
std::optional<qint64> zqrBookStoreNumberOf(const QVariant& input) {
  bool ok = false;
  const qint64 value = input.toLongLong(&ok);
  if (!ok || !input.isValid() || input.typeId() == QMetaType::QString) return std::nullopt;
  return value;
}

QVariantMap zqrBookStoreTitled(const QString& title) { return {{kZQRViewModelTitleKey, title}}; }
}  // namespace

void ZQRBookStoreViewModel::initialize() {
  ZQRTableViewModel::initialize();
  setShouldPullToRefresh(false);
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<ZQRBookStoreViewModel>(weak.lock()); };

  m_didClickBannerCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto vm = self();
    const auto index = zqrBookStoreNumberOf(input);
    if (!vm || !index) return;
    const auto& books = vm->bannerBooksValue();
    if (!books || *index < 0 || *index >= books->size()) return;
    const auto& book = books->at(*index);
    if (!book || book->bookId <= 0) return;
    vm->push(ZQRViewModel::create<ZQRBookDetailVM>(vm->services(), QVariantMap{{kZQRDataIdKey, book->bookId}}));
  });

  m_didClickNavBtnCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto vm = self();
    const auto tag = zqrBookStoreNumberOf(input);
    if (!vm || !tag) return;
    qDebug().noquote() << QStringLiteral("type= %1").arg(*tag);
    auto* services = vm->services();
    switch (*tag) {
      case 101:
        vm->push(ZQRViewModel::create<ZQRBookStoreCategoryVM>(services, zqrBookStoreTitled(QStringLiteral("分类"))));
        break;
      case 102:
        vm->push(ZQRViewModel::create<ZQRBookStoreRankVM>(services, zqrBookStoreTitled(QStringLiteral("排行榜"))));
        break;
      case 103:
      case 104:
        vm->push(ZQRViewModel::create<ZQRSubCategoryVM>(
            services, QVariantMap{{kZQRDataIdKey, qint64(-1)},
                                  {kZQRViewModelTypeKey, qint64(*tag == 103 ? 29 : 30)},
                                  {kZQRViewModelTitleKey, *tag == 103 ? QStringLiteral("男生") : QStringLiteral("女生")}}));
        break;
      case 105:
        vm->push(ZQRViewModel::create<ZQRBookStoreDiscountVM>(services, zqrBookStoreTitled(QStringLiteral("限时免费"))));
        break;
      default:
        break;
    }
  });

  m_didClickBookCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto vm = self();
    const auto row = std::dynamic_pointer_cast<ZQRBookStoreRecommendBookVM>(zqrBookStoreItemOf(input));
    if (!vm || !row) return;
    const qint64 bookId = row->data().value(QStringLiteral("entityId")).toLongLong();
    if (bookId <= 0) return;
    vm->push(ZQRViewModel::create<ZQRBookDetailVM>(vm->services(), QVariantMap{{kZQRDataIdKey, bookId}}));
  });

  m_didClickMoreCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto vm = self();
    if (!vm) return;
    const auto item = zqrBookStoreItemOf(input);
    if (const auto recommend = std::dynamic_pointer_cast<ZQRBookStoreRecommendItemVM>(item)) {
      if (recommend->type == kZQRBookStoreFreeType) {
        vm->push(ZQRViewModel::create<ZQRBookStoreDiscountVM>(vm->services(), zqrBookStoreTitled(QStringLiteral("限时免费"))));
      } else {
        vm->push(ZQRViewModel::create<ZQRRecommendMoreListVM>(
            vm->services(), QVariantMap{{QStringLiteral("listTypeValue"), recommend->type},
                                        {QStringLiteral("listTypeName"), recommend->itemName},
                                        {kZQRViewModelTitleKey, recommend->itemName}}));
      }
    } else if (const auto section = std::dynamic_pointer_cast<ZQRHomeBookRecommandItemVM>(item)) {
      if (section->itemVMType == 0)
        vm->push(ZQRViewModel::create<ZQRHomeBookFolderVM>(vm->services(), zqrBookStoreTitled(QStringLiteral("书单"))));
      else
        vm->push(ZQRViewModel::create<ZQRBookStoreRankVM>(vm->services(), zqrBookStoreTitled(QStringLiteral("排行榜"))));
    }
  });

  m_didClickHeadViewCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    const auto vm = self();
    const auto section = std::dynamic_pointer_cast<ZQRHomeBookRecommandItemVM>(zqrBookStoreItemOf(input));
    if (!vm || !section) return;
    const QVariantMap params{{kZQRDataIdKey, section->bookId}, {kZQRViewModelTitleKey, section->bookName}};
    if (section->itemVMType != 0)
      vm->push(ZQRViewModel::create<ZQRBookStoreRankBooksVM>(vm->services(), params));
    else if (section->bookId > 0)
      vm->push(ZQRViewModel::create<ZQRBookFolderBooksVM>(vm->services(), params));
  });
}

void ZQRBookStoreViewModel::push(const std::shared_ptr<ZQRViewModel>& viewModel) {
  if (services()) services()->pushViewModel(viewModel, true);
}

ZQOptionalList<ZQRRecommendBook> ZQRBookStoreViewModel::bannerWithBook(const QList<ZQList<ZQRRecommendBook>>& groups) {
  for (const auto& group : groups)
    if (!group.isEmpty() && group.first() && group.first()->resType == kZQRBookStoreBannerType) return group;
  return std::nullopt;
}

QString ZQRBookStoreViewModel::setTypeNameWithResType(qint64 resType) {
  switch (resType) {
    case 16: return QStringLiteral("新书抢鲜");
    case 17: return QStringLiteral("热书推荐");
    case 18: return QStringLiteral("限时免费");
    case 19: return QStringLiteral("听友推荐");
    default: return QStringLiteral("");
  }
}

QString ZQRBookStoreViewModel::setMoreButtonNameWithResType(qint64 resType) {
  switch (resType) {
    case 16: return QStringLiteral("进入新书频道");
    case 17: return QStringLiteral("进入热书频道");
    case 18: return QStringLiteral("进入限免频道");
    case 19: return QStringLiteral("进入听友推荐频道");
    default: return QStringLiteral("");
  }
}

QString ZQRBookStoreViewModel::setSectionIconNameWithResType(qint64 resType) {
  switch (resType) {
    case 16: return QStringLiteral("newbook");
    case 17: return QStringLiteral("hotbook");
    case 18: return QStringLiteral("timelimit");
    case 19: return QStringLiteral("friend");
    default: return QStringLiteral("");
  }
}

}  // namespace zq
