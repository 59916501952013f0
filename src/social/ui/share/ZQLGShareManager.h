#pragma once
// The listener-group share manager: the share-to toggles of the group composers (Sina
// Weibo and Tencent Weibo), binding the platform account on first use (the authorisation
// runs in the platform's app, its tokens go to the service), keeping "ShareTopicIndex"
// consistent with the bound accounts, and reporting a published post with its targets.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

#include "platform/outside/QQ.h"
#include "platform/outside/Weibo.h"

namespace zq::ui {
class Button;
class ViewController;
}  // namespace zq::ui

namespace zq {

inline constexpr const char* kShareTopicIndexKey = "ShareTopicIndex";

class ZQLGShareManager : public QObject, public QQSessionDelegate {
 public:
  static constexpr qint64 kSinaBoundBit = 0x10;
  static constexpr qint64 kQQBoundBit = 0x20;

  static ZQLGShareManager& shareManager();

  // The composers' toggle actions; the screen is not consulted.
  void shareToSinaWithPostVC(ui::ViewController* postVC, ui::Button* shareButton);
  void shareToTencentWithPostVC(ui::ViewController* postVC, ui::Button* shareButton);
  // Prunes "ShareTopicIndex" by the active user's bindings.
  void updateUserShareIndex();
  // Reports a published post with its targets ("entityType" 10); the answer is ignored.
  void shareGroupTopicToThirdPartyWithContentId(qint64 contentId, qint64 shareFlag);
  void authorizeToSinaWeibo();
  // The Weibo authorisation answer, from the application delegate.
  void handleShareToSinaWithResponse(const WeiboResponse& response);
  // Mode 0 Sina Weibo, 1 QQ.
  void bindThrirdPartWithMode(int mode, const std::optional<QString>& accessToken, const std::optional<QString>& openId,
                              const std::optional<QString>& refreshToken, qint64 expiresIn);
  void anotherLoginSuccess();

  // The last answer handed over.
  const std::optional<WeiboResponse>& lastSinaResponse() const { return m_lastResponse; }
  void clearSinaResponse() { m_lastResponse.reset(); }
  ui::Button* shareButton() const { return m_shareButton; }
  const QStringList& permissons() const { return m_permissons; }

  // The QQ authorisation's answers.
  void tencentDidLogin() override;
  void tencentDidNotLogin(bool cancelled) override;
  void tencentDidNotNetWork() override;
  void getUserInfoResponse(int, const QJsonObject&) override {}

 private:
  ZQLGShareManager();
  void toggle(ui::Button* button, qint64 bit, const QString& message, bool sina);
  void startTencentBinding();
  void giveQQBack();

  QPointer<ui::Button> m_shareButton;
  QStringList m_permissons;
  bool m_tencentOathActive = false;
  std::optional<WeiboResponse> m_lastResponse;
};

}  // namespace zq
