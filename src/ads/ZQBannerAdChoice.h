#pragma once
// The choice of a banner ad's network: the networks and weights that serve the running
// version (online parameter "Ads_switch_config"), whether a banner may show at all
// (network, the cellular switch "WWAN_Ad_Switch", the ad-free period "Ads_FreeTime" after
// installation, VIP members exempt), and a weighted draw of one network for each new
// banner. One per process; the banner-ad registry (ZQAdsManager) creates the adapter of
// the network drawn. Main thread.
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zq {

class ZQBannerAdChoice {
 public:
  static ZQBannerAdChoice& shared();

  // Rereads the three online parameters; an unreadable configuration, or one without
  // "status", keeps the networks read before.
  void readConfig();
  // The "confs" of the running version's entry of `list` ("adstype" 0), else of the entry
  // with the greatest version, dotted parts compared as numbers; none when `list` is not
  // an array or has no entry.
  static std::optional<QJsonValue> configOfRunningVersion(const QJsonValue& list);
  // Whether a banner may be shown now.
  bool mayShow() const;
  // A network key drawn by weight (a draw 0–99 against the running sums), or none.
  std::optional<QString> drawNetwork() const;

  const QStringList& weightKeys() const { return m_weightKeys; }
  const std::vector<double>& weights() const { return m_weights; }
  double adFreePeriod() const { return m_adFreePeriod; }
  int cellularSwitch() const { return m_cellularSwitch; }
  // Back to the state of a new process (tests).
  void reset();

 private:
  ZQBannerAdChoice() = default;
  QStringList m_weightKeys;
  std::vector<double> m_weights;
  double m_adFreePeriod = 0;
  int m_cellularSwitch = 1;  // on until the online parameters have been read
};

// Orders dotted version texts part by part, numeric parts as numbers (so "2.10.0" comes
// after "2.9.0"), a non-numeric part as text; negative, 0 or positive.
int compareVersionTexts(const QString& a, const QString& b);

}  // namespace zq
