#include "pay/ui/ZQVipChapterTipVC.h"

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

#include <QPointer>

namespace zq {

namespace {
const QColor kOrange(243, 156, 17);
const QColor kDarkGrey(31, 31, 31);
constexpr double kCardWidth = 290;
constexpr double kCardHeight = 170;

QFont systemFont(double size) { return ui::TextMetrics::shared().font(size); }
}  // namespace

ZQVipChapterTipVC::ZQVipChapterTipVC(qint64 type, QObject* parent) : ui::ViewController(parent), m_type(type) {}

void ZQVipChapterTipVC::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(QColor(0, 0, 0, 128));
  const QRectF b = view()->bounds();
  m_card = new ui::View(QRectF(b.center().x() - kCardWidth / 2, b.center().y() - kCardHeight / 2, kCardWidth,
                               kCardHeight));
  m_card->setBackgroundColor(Qt::white);
  m_card->layer().setCornerRadius(6);
  view()->addSubview(m_card);

  auto* tap = new ui::TapGestureRecognizer(view());
  tap->shouldBegin = [this](ui::GestureRecognizer* recognizer) {
    return !m_card->pointInside(recognizer->locationInView(m_card), nullptr);
  };
  tap->addTarget([this](ui::GestureRecognizer*) { dismissViewController(); });
  view()->addGestureRecognizer(tap);

  auto* title = new ui::Label(QStringLiteral("VIP章节"));
  title->setFont(systemFont(17));
  title->setTextColor(kDarkGrey);
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setFrame(QRectF(0, 10, kCardWidth, 30));
  m_card->addSubview(title);

  m_content = new ui::Label(m_type == 1 ? QStringLiteral("VIP会员可以免费在线收听本章节，下载须购买")
                                        : QStringLiteral("本章节为VIP章节，VIP会员可以免费在线收听，暂不支持下载"));
  m_content->setFont(systemFont(14));
  m_content->setTextColor(kDarkGrey);
  m_content->setNumberOfLines(0);
  m_content->setFrame(QRectF(20, 46, kCardWidth - 40, 60));
  m_card->addSubview(m_content);

  m_confirm = new ui::Button(ui::Button::Type::Custom);
  m_confirm->setBackgroundColor(kOrange);
  m_confirm->layer().setCornerRadius(4);
  m_confirm->setTitleColor(Qt::white);
  m_confirm->titleLabel()->setFont(systemFont(16));
  m_confirm->setTitle(m_type == 1 ? QStringLiteral("确认购买") : QStringLiteral("知道了"));
  m_confirm->setFrame(QRectF(20, kCardHeight - 54, kCardWidth - 40, 40));
  m_confirm->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didTouchConfirmButton(); });
  m_card->addSubview(m_confirm);
}

void ZQVipChapterTipVC::showInViewController(ui::ViewController* parent) {
  if (!parent) return;
  parent->addChildViewController(this);
  view()->setFrame(parent->view()->bounds());
  parent->view()->addSubview(view());
  didMoveToParentViewController(parent);
}

void ZQVipChapterTipVC::didTouchConfirmButton() {
  // The explanation (type 0) has no action behind its button.
  if (m_type == 1 && m_conformBlock) m_conformBlock();
  dismissViewController();
}

void ZQVipChapterTipVC::dismissViewController() {
  if (m_closing) return;
  m_closing = true;
  willMoveToParentViewController(nullptr);
  view()->removeFromSuperview();
  removeFromParentViewController();
  deleteLater();
}

}  // namespace zq
