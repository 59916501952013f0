#pragma once
// Keeps the device's copy of the server strategies current: asks for the version of each
// strategy type, fetches the types whose version changed, and stands in the built-in
// defaults where the server delivered nothing. Runs on the main thread.
//
// Stored state (user defaults): "LAST_GET_STRATEGY_DATE", the date of the last complete
// check, and the version of each stored type under kTypeVersionPrefix + the type's mark
// (a fixed prefix, so a mark chosen by the server cannot overwrite another key).
#include "app/ZQStrategyRequests.h"

#include <QObject>
#include <memory>

namespace zq {

inline constexpr const char* kZQVersionUpdateNotification = "ZQVersionUpdate";

class ZQStrategyManager : public QObject {
 public:
  static ZQStrategyManager& shareStrategyManager();
  ~ZQStrategyManager() override;

  static constexpr const char* kLastGetStrategyDate = "LAST_GET_STRATEGY_DATE";
  static constexpr const char* kTypeVersionPrefix = "ZQStrategyTypeVersion.";
  static QString versionKey(const QString& typeMark);

  // The transport of the two requests; none restores the service API.
  void setRequests(std::shared_ptr<ZQStrategyRequests> requests);

  bool isDefaultStrategy() const { return m_defaultStrategy; }
  const ZQStrategyList& defaultTypeStrategies() const { return m_defaultTypeStrategies; }

  // Requests the type versions when there was no complete check yet (and a session token
  // exists) or the last one is more than a day old; applies the defaults first when
  // there was none.
  void checkStrategyVersion();
  // Forgets the stored version of the mark's type and checks again.
  void forceUpdateWithStrategyMark(const QString& mark);

  void requestStrategyVersion();
  void updateWithAllStrategyVersion(const ZQStrategyList& serverTypes);
  void requestAllStrategyWithStrategies(const ZQStrategyList& changedTypes);
  // Stores the rows of each type that has rows, and that type's version. A type without
  // rows keeps its rows and gets no version, so it is fetched again.
  void saveStrategyWithAllStrategies(const ZQStrategyList& strategies, const ZQStrategyList& types);

  // Applies the built-in defaults once per run, to the types that have no stored rows.
  void loadDefaultStrategy();
  static ZQStrategyList loadDefaultTypeStrategy();
  void loadDefaultDetailStrategyWithTypeStrategies(const ZQStrategyList& types);

  void handleAppWillForeground();

  // Forgets what this run did (the defaults applied), as a new run of the app would.
  void resetRunState();

 private:
  ZQStrategyManager();
  static bool hasToken();

  bool m_defaultStrategy = false;
  ZQStrategyList m_defaultTypeStrategies;
  std::shared_ptr<ZQStrategyRequests> m_requests;
};

}  // namespace zq
