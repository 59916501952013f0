#pragma once
// The router: turns a catalogue item (a ZQEntity) into the screen that shows it, pushed
// onto the navigation controller the caller names, then reports what was opened to the
// analytics service by the caller's statistics source. It keeps no state; every call runs
// on the main thread.
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace zq {

class ZQEntity;
namespace ui {
class NavigationController;
class ViewController;
}

class ZQPushVCManager {
 public:
  // The dispatch of the route table, then the analytics report. An absent entity does
  // nothing at all.
  static void pushToVCWithNav(ui::NavigationController* nav, const std::shared_ptr<ZQEntity>& entity,
                              quint64 statisticsType, bool animation = true);
  // Book (type 0) or programme (type 2) detail opened at `viewIndex`, animated; no report.
  static void pushToBookOrPragramDetialVCWithNav(ui::NavigationController* nav, const std::shared_ptr<ZQEntity>& entity,
                                                 int viewIndex);
  // "[label:]【type name】name" sent as the source's event (sources 1 to 5; others send nothing).
  static void statisticsToUmengWithEntity(const ZQEntity& entity, quint64 statisticsType);
  static void statisticsToUmengWithType(qint64 type, const QString& name, quint64 statisticsType);
  // The display name of a route type ("书籍", "节目", ...), none for types without one.
  static std::optional<QString> typeNameWithType(qint64 type);

  // What the router was asked, kept while a test has recording on (off by default, so
  // the app keeps nothing).
  struct Request {
    enum class Kind { Dispatch, DetailPush };
    Kind kind = Kind::Dispatch;
    QPointer<ui::NavigationController> nav;
    std::shared_ptr<ZQEntity> entity;  // a copy of the entity as it was handed over
    quint64 statisticsType = 0;
    bool animated = true;
    int viewIndex = 0;
    QPointer<ui::ViewController> pushed;  // the screen the dispatch pushed, if any
    bool pushAnimated = false;            // whether that push was animated
  };
  static void setRecording(bool on);
  static QList<Request> record();
  static void clearRecord();
};

}  // namespace zq
