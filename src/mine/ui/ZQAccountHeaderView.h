#pragma once
// The account tab's header: on a green band the avatar, the nickname with the verified and
// VIP-member marks (or a login prompt while nobody is logged in) and the daily sign-in
// button; below, four counter buttons (dynamics 101, follows 102, fans 103, messages 104),
// of which fans and messages carry badges. The account screen decides what the taps do.
#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRectButton;
class ZQSignButton;
class ZQUser;

class ZQAccountHeaderView : public ui::View {
 public:
  static constexpr double kHeight = 190;
  enum CounterTag { kDynamicTag = 101, kAttentionTag = 102, kFansTag = 103, kMessageTag = 104 };

  explicit ZQAccountHeaderView(double width, QObject* parent = nullptr);

  ui::ImageView* coverImage() const { return m_coverImage; }
  ui::ImageView* vipIcon() const { return m_vipIcon; }
  ui::ImageView* memberIcon() const { return m_memberIcon; }
  ui::Label* nameLabel() const { return m_nameLabel; }
  ui::View* settingInfoView() const { return m_settingInfoView; }
  ui::Label* loginLabel() const { return m_loginLabel; }
  ui::Label* loginInfoLabel() const { return m_loginInfoLabel; }
  ZQSignButton* signButton() const { return m_signButton; }
  ZQRectButton* dynamicButton() const { return m_counters.value(0); }
  ZQRectButton* attentionButton() const { return m_counters.value(1); }
  ZQRectButton* fansButton() const { return m_counters.value(2); }
  ZQRectButton* messageButton() const { return m_counters.value(3); }
  ui::Button* userAreaButton() const { return m_userArea; }

  // The owner's actions: a tap on the user area, a tap on a counter.
  void setClickHeader(std::function<void()> action) { m_clickHeader = std::move(action); }
  void setClickTabButton(std::function<void(ZQRectButton*)> action) { m_clickTab = std::move(action); }

  // From the active user: logged in or the login prompt.
  void updateHeader();
  void setupUIWithUser(const std::shared_ptr<ZQUser>& user);

  void layoutSubviews() override;

 private:
  ui::ImageView* m_coverImage = nullptr;
  ui::ImageView* m_vipIcon = nullptr;
  ui::ImageView* m_memberIcon = nullptr;
  ui::Label* m_nameLabel = nullptr;
  ui::View* m_settingInfoView = nullptr;
  ui::Label* m_loginLabel = nullptr;
  ui::Label* m_loginInfoLabel = nullptr;
  ZQSignButton* m_signButton = nullptr;
  QList<ZQRectButton*> m_counters;
  QList<ui::View*> m_lines;
  ui::View* m_band = nullptr;
  ui::View* m_counterBar = nullptr;
  ui::Button* m_userArea = nullptr;
  std::function<void()> m_clickHeader;
  std::function<void(ZQRectButton*)> m_clickTab;
};

}  // namespace zq
