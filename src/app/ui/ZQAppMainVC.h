#pragma once
// The root screen of the window, alive for the whole process. It owns the main tab bar
// controller as its child screen and turns app links ("dunecast://…") into one action:
// the carrier's free-data order page, immediate playback with the full-screen player, or
// the screen of the item the link names, pushed onto the selected tab's stack.
#include "platform/ui/ViewController.h"

#include <QVariantMap>
#include <memory>
#include <optional>

namespace zq {

class ZQTBViewController;
class ZQPlayHistory;
namespace ui {
class NavigationController;
}

class ZQAppMainVC : public ui::ViewController {
  Q_OBJECT
 public:
  explicit ZQAppMainVC(QObject* parent = nullptr);
  ~ZQAppMainVC() override;

  void viewDidLoad() override;

  // The main tab bar controller: created on first read and made a child screen then.
  ZQTBViewController* tabBarVC();
  // Puts the tab bar controller's view into this screen's view.
  void showTabBarVC();

  // The parameters of the last app link (none before the first, or when it had none).
  const std::optional<QVariantMap>& specialAd() const { return m_specialAd; }
  void setSpecialAd(std::optional<QVariantMap> parameters) { m_specialAd = std::move(parameters); }

  // ---- app links ----
  // An app-scheme link from outside, or a free-data link from a web page.
  void jumpToAppEntityDetailFromOutsideWithUrl(const QString& link);
  // The parameters after "dunecast://bookstore?", or none when the text has no marker.
  // Keys and values are decoded one by one after the split, so an escaped "&" or "="
  // inside a value stays in it.
  static std::optional<QVariantMap> parseUrlStrInfoWithWebViewLinkUrl(const QString& link);
  // Pushes the screen an entity link names; a visible top screen of the same kind is
  // popped first and the push follows a second later.
  void pushVCWithTopVisibleVC(ui::ViewController* top, ui::NavigationController* nav,
                              const std::optional<QVariantMap>& parameters);
  // Plays at once when the link names a chapter or programme audio ("sonId").
  bool pushSoloPlayerWithDataSource(const std::optional<QVariantMap>& parameters);
  // The carrier's free-data order page, for subscribers of the partner carrier only.
  void pushToFreeFlowVCWithUrl(const QString& link);
  ui::NavigationController* safeGetTabBarVCSelectedNavVC();
  ui::ViewController* safeGetTabBarVCSelectedNavTopVC();
  // Opens the detail page of a play-history record.
  void playHistory(const std::shared_ptr<ZQPlayHistory>& history, bool pushVC);

 private:
  ZQTBViewController* m_tabBarVC = nullptr;
  std::optional<QVariantMap> m_specialAd;
};

}  // namespace zq
