#pragma once
// The task list of the points system: groups of missions, each mission with its reward,
// state and what tapping it does. The mission's web page and statistic addresses come in
// "attach", a JSON text inside the mission object.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQMissionSingle : public ZQBaseModel {
 public:
  qint64 missionId = 0;    // "id", reported in task events
  qint64 type = 0;
  qint64 state = 0;        // 0 not done, 1 points to claim, 2 finished
  qint64 publishType = 0;  // what tapping does; -1 nothing
  qint64 integral = 0;     // "point": the reward
  QString name;
  QString desc;
  QString publishDest;  // "publishValue"
  QString showText;     // "showWords"
  QString detailUrl;    // "helpUrl"
  // From the "attach" text; empty and false when it is absent or does not parse.
  QString openUrl;
  QString openName;
  bool openParam = false;
  QString statUrl;
  QString statName;
  bool statParam = false;

  static std::shared_ptr<ZQMissionSingle> initWithDict(const QJsonObject& dict);
};

class ZQMissionGroup : public ZQBaseModel {
 public:
  QString groupName;  // "typeName"
  ZQList<ZQMissionSingle> missions;  // "subList"

  static std::shared_ptr<ZQMissionGroup> initWithDict(const QJsonObject& dict);
  // The groups of the reply's "list", in order; empty for any other shape.
  static ZQList<ZQMissionGroup> parseObjectsFromJSON(const QJsonValue& reply);
};

}  // namespace zq
