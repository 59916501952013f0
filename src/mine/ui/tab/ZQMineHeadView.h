#pragma once
// The header of a user's page: a blurred, darkened picture background, the round avatar
// with the V mark, the name with the member mark, and the one-line signature that the
// expand button opens to its full length. It stretches its background while the owner's
// table is pulled down, lets taps reach subviews that stick out of its bounds, shows the
// avatar full screen on a tap and tells its owner the height it needs when the signature
// is expanded or collapsed. Show types: 0 a record of the logged-in user, 1 signed out,
// any other an announcer (or none).
#include <functional>
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

class QFont;

namespace zq::ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace zq::ui

namespace zq {

class ZQAnnouncer;
class ZQMineHeadView;
class ZQUser;

class ZQMineHeadViewDelegate {
 public:
  virtual ~ZQMineHeadViewDelegate() = default;
  virtual void headViewClickPictureDidFinish(ZQMineHeadView* view) = 0;
  virtual void headViewClickLoginDidFinish(ZQMineHeadView* view) = 0;
  virtual void headViewClickRegisterDidFinish(ZQMineHeadView* view) = 0;
};

class ZQMineHeadView : public ui::View {
  Q_OBJECT
 public:
  static constexpr double kBaseHeight = 190;
  static constexpr double kOtherUserHeight = 252;
  static constexpr double kBlurRadius = 10;
  using RefreshBlock = std::function<void(bool expanded, const QRectF& frame)>;

  explicit ZQMineHeadView(const QRectF& frame, QObject* parent = nullptr);

  // Type 0 with the logged-in user's record; without one it shows as type 2.
  void setupShowContentWithUser(const std::shared_ptr<ZQUser>& user, qint64 type);
  // Type 1 (signed out, no content) or any other type with an announcer (or none).
  void setupShowContentWithUser(const std::shared_ptr<ZQAnnouncer>& announcer, qint64 type);
  // Stretches the background upwards to follow a pull past its hidden part.
  void headMax(ui::ScrollView* scrollView);
  void updateFrameWhenBtnExpanding(bool expanding);
  // Width mode: one line at most 12 high; else wrapped in the signature's width.
  QSizeF sizeForSignatureTitle(const QString& title, const QFont& font, bool caculateWidth) const;
  ui::View* hitTest(const QPointF& point, ui::TouchEvent* event) override;

  void setRefreshHeadViewBlock(RefreshBlock block) { m_refresh = std::move(block); }
  ZQMineHeadViewDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQMineHeadViewDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }
  // The shown announcer is the active user.
  bool isLoginUser() const;
  float imgBGheight() const { return m_bgHeight; }
  std::shared_ptr<ZQAnnouncer> user() const { return m_user; }

  void onTapPicture();
  void onLoginButton();
  void onRegisterButtonClick();
  void showAllDes();
  void iconClick();

  ui::ImageView* imgBG() const { return m_bg; }
  ui::View* masking() const { return m_masking; }
  ui::ImageView* pictureView() const { return m_picture; }
  ui::Button* pictureViewBtn() const { return m_pictureButton; }
  ui::ImageView* verifyIcon() const { return m_verify; }
  ui::ImageView* memeberImage() const { return m_member; }
  ui::Label* nameLabel() const { return m_name; }
  ui::Label* tagsLabel() const { return m_tags; }
  ui::Button* desBtn() const { return m_desBtn; }
  ui::Button* loginButton() const { return m_login; }
  ui::Button* registerButton() const { return m_register; }
  ui::Label* descriptionLabel() const { return m_description; }

 private:
  void addParts();
  void fitName(const QString& name, bool member);
  void placeSignature(const QString& text);
  void loadBackground(const QString& cover);
  static QString signatureText(const QString& text);

  float m_bgHeight = float(kBaseHeight);
  double m_screenWidth = 375;
  ui::WeakDelegate<ZQMineHeadViewDelegate> m_delegate;
  ui::ImageView* m_bg = nullptr;
  ui::View* m_masking = nullptr;
  ui::ImageView* m_picture = nullptr;
  ui::Button* m_pictureButton = nullptr;
  ui::ImageView* m_verify = nullptr;
  ui::ImageView* m_member = nullptr;
  ui::Label* m_name = nullptr;
  ui::Label* m_tags = nullptr;
  ui::Button* m_desBtn = nullptr;
  ui::Button* m_login = nullptr;
  ui::Button* m_register = nullptr;
  ui::Label* m_description = nullptr;
  std::shared_ptr<ZQAnnouncer> m_user;
  RefreshBlock m_refresh;
  ui::Image m_defaultImg;
  QString m_cover;
};

}  // namespace zq
