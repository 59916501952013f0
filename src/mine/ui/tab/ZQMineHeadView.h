#pragma once
// The head of a person's page: a blurred, darkened picture behind the round avatar, the
// name with the verified and member marks, and the signature, which a button expands to
// its full length. The owner's table scrolls under it: a downward pull stretches the
// background (headMax), and expanding the signature asks the owner for a taller frame
// through the refresh block. Subviews that stick out of the bounds still take taps.
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace zq::ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace zq::ui

namespace zq {

class ZQAnnouncer;
class ZQBaseModel;
class ZQMineHeadView;

class ZQMineHeadViewDelegate {
 public:
  virtual ~ZQMineHeadViewDelegate() = default;
  virtual void headViewClickPictureDidFinish(ZQMineHeadView* head) = 0;
  virtual void headViewClickLoginDidFinish(ZQMineHeadView* head) = 0;
  virtual void headViewClickRegisterDidFinish(ZQMineHeadView* head) = 0;
};

class ZQMineHeadView : public ui::View {
 public:
  static constexpr double kBackgroundBottom = 190;
  static constexpr double kOtherHeadHeight = 252;
  static constexpr double kOwnHeadHeight = 190;
  using RefreshHeadViewBlock = std::function<void(bool expanding, const QRectF& frame)>;

  explicit ZQMineHeadView(const QRectF& frame, QObject* parent = nullptr);

  void setDelegate(ZQMineHeadViewDelegate* delegate, QObject* owner) {
    m_delegate = delegate;
    m_delegateOwner = owner;
  }
  void setRefreshHeadViewBlock(RefreshHeadViewBlock block) { m_refreshHeadViewBlock = std::move(block); }

  // Type 0: the logged-in user (a ZQUser); 1: signed out; any other (2 on personal
  // centres): a ZQAnnouncer, or nothing.
  void setupShowContentWithUser(const std::shared_ptr<ZQBaseModel>& content, int type);
  // Stretches the background upwards while `scrollView` is pulled below its top.
  void headMax(ui::ScrollView* scrollView);
  void updateFrameWhenBtnExpanding(bool expanding);
  // Width mode: one line 12 high; otherwise wrapped at the signature's width.
  QSizeF sizeForSignatureTitle(const QString& text, const QFont& font, bool caculateWidth) const;
  void showAllDes();
  bool isLoginUser() const;

  ui::View* hitTest(const QPointF& point, ui::TouchEvent* event) override;

  std::shared_ptr<ZQAnnouncer> user() const { return m_user; }
  double imgBGheight() const { return m_imgBGheight; }
  ui::ImageView* imgBG() const { return m_imgBG; }
  ui::View* masking() const { return m_masking; }
  ui::ImageView* pictureView() const { return m_pictureView; }
  ui::ImageView* verifyIcon() const { return m_verifyIcon; }
  ui::ImageView* memeberImage() const { return m_memeberImage; }
  ui::Label* nameLabel() const { return m_nameLabel; }
  ui::Label* tagsLabel() const { return m_tagsLabel; }
  ui::Button* desBtn() const { return m_desBtn; }
  ui::Button* pictureViewBtn() const { return m_pictureViewBtn; }

 private:
  void fitName(const QString& name, bool member);
  static QString signatureText(const QString& desc);
  void loadBackground(const QString& url);

  ZQMineHeadViewDelegate* m_delegate = nullptr;
  QPointer<QObject> m_delegateOwner;
  RefreshHeadViewBlock m_refreshHeadViewBlock;
  std::shared_ptr<ZQAnnouncer> m_user;
  bool m_showsLoginUser = false;
  double m_imgBGheight = kBackgroundBottom;
  ui::ImageView* m_imgBG = nullptr;
  ui::View* m_masking = nullptr;
  ui::ImageView* m_pictureView = nullptr;
  ui::Button* m_pictureViewBtn = nullptr;
  ui::ImageView* m_verifyIcon = nullptr;
  ui::ImageView* m_memeberImage = nullptr;
  ui::Label* m_nameLabel = nullptr;
  ui::Label* m_tagsLabel = nullptr;
  ui::Button* m_desBtn = nullptr;
  ui::Button* m_loginButton = nullptr;
  ui::Button* m_registerButton = nullptr;
  ui::Label* m_descriptionLabel = nullptr;
};

}  // namespace zq
