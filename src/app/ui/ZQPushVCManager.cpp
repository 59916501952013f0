#include "app/ui/ZQPushVCManager.h"

#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQBook.h"
#include "models/ZQEntity.h"
#include "models/ZQProgramme.h"
#include "platform/ui/NavigationController.h"
#include "tracking/report/ZQStatisticsManager.h"

namespace zq {

namespace {

bool g_recording = false;
QList<ZQPushVCManager::Request>& requests() {
  static QList<ZQPushVCManager::Request> list;
  return list;
}

void remember(ZQPushVCManager::Request::Kind kind, ui::NavigationController* nav,
              const std::shared_ptr<ZQEntity>& entity, quint64 statisticsType, bool animated, int viewIndex) {
  if (!g_recording) return;
  ZQPushVCManager::Request request;
  request.kind = kind;
  request.nav = nav;
  request.entity = entity ? std::make_shared<ZQEntity>(*entity) : nullptr;
  request.statisticsType = statisticsType;
  request.animated = animated;
  request.viewIndex = viewIndex;
  requests().append(request);
}

// Statistics source → the statistics manager's event type; none for 0 and above 5.
std::optional<qint64> eventTypeOfSource(quint64 statisticsType) {
  switch (statisticsType) {
    case 1: return 3;   // banner: "sum_ClickBanner"
    case 2: return 4;   // attached recommendation: "sum_ClickAttach"
    case 3: return 5;   // separator ad or topic: "sum_ClickSeparate"
    case 4: return 8;   // daily recommendation: "sum_ClickPerRecommend"
    case 5: return 10;  // shortcut menu entry: "sum_shortcut_menu"
    default: return std::nullopt;
  }
}

// A missing display name or title reads "(null)" in the report text.
QString orNull(const std::optional<QString>& text) { return text ? *text : QStringLiteral("(null)"); }
QString orNull(const QString& text) { return text.isNull() ? QStringLiteral("(null)") : text; }

ui::ViewController* bookDetail(const ZQEntity& entity) {
  return new ZQBBookDetailVC(ZQBook::convertToBookFromEntity(entity));
}

ui::ViewController* programmeDetail(const ZQEntity& entity) {
  return new ZQLProgrammeDetailVC(ZQProgramme::convertToProgramFromEntity(entity));
}

}  // namespace

void ZQPushVCManager::pushToVCWithNav(ui::NavigationController* nav, const std::shared_ptr<ZQEntity>& entity,
                                      quint64 statisticsType, bool animation) {
  remember(Request::Kind::Dispatch, nav, entity, statisticsType, animation, 0);
  if (!entity) return;
  ui::ViewController* screen = nullptr;
  switch (entity->et_type) {
    case 0: screen = bookDetail(*entity); break;
    case 2: screen = programmeDetail(*entity); break;
    default: break;  // the other screens are routed once they exist
  }
  if (screen) {
    if (nav)
      nav->pushViewController(screen, animation);
    else
      delete screen;
  }
  statisticsToUmengWithEntity(*entity, statisticsType);
}

void ZQPushVCManager::pushToBookOrPragramDetialVCWithNav(ui::NavigationController* nav,
                                                         const std::shared_ptr<ZQEntity>& entity, int viewIndex) {
  remember(Request::Kind::DetailPush, nav, entity, 0, true, viewIndex);
  if (!entity || !nav) return;
  if (entity->et_type == 0) {
    auto* screen = new ZQBBookDetailVC(ZQBook::convertToBookFromEntity(*entity));
    screen->setViewIndex(viewIndex);
    nav->pushViewController(screen, true);
  } else if (entity->et_type == 2) {
    auto* screen = new ZQLProgrammeDetailVC(ZQProgramme::convertToProgramFromEntity(*entity));
    screen->setViewIndex(viewIndex);
    nav->pushViewController(screen, true);
  }
}

void ZQPushVCManager::statisticsToUmengWithEntity(const ZQEntity& entity, quint64 statisticsType) {
  const QString typeName = orNull(typeNameWithType(entity.et_type));
  const QString text = entity.et_umCountName.isEmpty()
                           ? QStringLiteral("【%1】%2").arg(typeName, orNull(entity.et_name))
                           : QStringLiteral("%1:【%2】%3").arg(entity.et_umCountName, typeName, orNull(entity.et_name));
  if (const auto type = eventTypeOfSource(statisticsType))
    ZQStatisticsManager::shareManager().statisticsWithType(*type, std::optional<QString>(text));
}

void ZQPushVCManager::statisticsToUmengWithType(qint64 type, const QString& name, quint64 statisticsType) {
  const QString text = QStringLiteral("【%1】%2").arg(orNull(typeNameWithType(type)), orNull(name));
  if (const auto eventType = eventTypeOfSource(statisticsType))
    ZQStatisticsManager::shareManager().statisticsWithType(*eventType, std::optional<QString>(text));
}

std::optional<QString> ZQPushVCManager::typeNameWithType(qint64 type) {
  switch (type) {
    case 0: case 5: case 8: case 20: return QStringLiteral("书籍");
    case 1: return QStringLiteral("活动");
    case 2: case 6: case 14: return QStringLiteral("节目");
    case 3: case 15: return QStringLiteral("专题");
    case 4: case 16: return QStringLiteral("主播");
    case 7: case 12: return QStringLiteral("广告");
    case 9: case 17: return QStringLiteral("听友会");
    case 10: case 11: return QStringLiteral("游戏");
    case 13: case 18: return QStringLiteral("听单");
    case 19: case 21: case 22: case 23: case 29: case 30: case 31: case 36: case 37: case 38: case 51:
      return QStringLiteral("读书");
    case 27: case 46: return QStringLiteral("会员");
    case 32: case 34: case 35: return QStringLiteral("精品");
    case 44: case 45: return QStringLiteral("积分");
    default: return std::nullopt;
  }
}

void ZQPushVCManager::setRecording(bool on) {
  g_recording = on;
  if (!on) requests().clear();
}

QList<ZQPushVCManager::Request> ZQPushVCManager::record() { return requests(); }

void ZQPushVCManager::clearRecord() { requests().clear(); }

}  // namespace zq
