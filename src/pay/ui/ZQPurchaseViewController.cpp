#include "pay/ui/ZQPurchaseViewController.h"

#include "API/ZQNetManager.h"
#include "pay/ui/ZQPurchaseViewModel.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QColor kOrange(243, 156, 17);
const QColor kDarkGrey(31, 31, 31);
constexpr double kPanelHeight = 170;
constexpr double kSlideDuration = 0.25;

QFont systemFont(double size) { return ui::TextMetrics::shared().font(size); }
}  // namespace

ZQPurchaseViewController::ZQPurchaseViewController(qint64 bookId, qint64 sectionIndex, const QString& sectionName,
                                                   QObject* parent)
    : ZQBaseVC(parent), m_bookId(bookId), m_sectionIndex(sectionIndex), m_sectionName(sectionName) {}

void ZQPurchaseViewController::showInViewController(ui::ViewController* host) {
  if (!host) {
    deleteLater();
    return;
  }
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showNetErrorTips();
    deleteLater();
    return;
  }
  m_jump = host;
  host->addChildViewController(this);
  view()->setFrame(host->view()->bounds());
  host->view()->addSubview(view());
  didMoveToParentViewController(host);
  const QRectF b = view()->bounds();
  m_backView->setFrame(QRectF(0, b.height(), b.width(), kPanelHeight));
  view()->setBackgroundColor(QColor(0, 0, 0, 0));
  ui::Animator::animate(kSlideDuration, [this, b] {
    m_backView->setFrame(QRectF(0, b.height() - kPanelHeight, b.width(), kPanelHeight));
    view()->setBackgroundColor(QColor(0, 0, 0, 128));
  });
}

void ZQPurchaseViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(QColor(0, 0, 0, 128));
  const double w = view()->bounds().width();

  m_backView = new ui::View(QRectF(0, view()->bounds().height() - kPanelHeight, w, kPanelHeight));
  m_backView->setBackgroundColor(Qt::white);
  view()->addSubview(m_backView);

  auto* tap = new ui::TapGestureRecognizer(view());
  // Only a touch outside the panel closes the sheet.
  tap->shouldBegin = [this](ui::GestureRecognizer* recognizer) {
    return !m_backView->pointInside(recognizer->locationInView(m_backView), nullptr);
  };
  tap->addTarget([this](ui::GestureRecognizer*) { dismissViewController(); });
  view()->addGestureRecognizer(tap);

  auto* left = new ui::Label(QStringLiteral("您将从"));
  auto* right = new ui::Label(QStringLiteral("开始购买"));
  m_sectionTitleLabel = new ui::Label(m_sectionName);
  m_sectionTitleLabel->setFont(systemFont(17));
  for (ui::Label* l : {left, right}) l->setFont(systemFont(14));
  double x = 0;
  QList<ui::Label*> line{left, m_sectionTitleLabel, right};
  for (ui::Label* l : line) {
    l->setTextColor(kDarkGrey);
    l->sizeToFit();
  }
  const double total = left->frame().width() + m_sectionTitleLabel->frame().width() + right->frame().width();
  x = std::max(0.0, (w - total) / 2);
  for (ui::Label* l : line) {
    l->setFrame(QRectF(x, 20, std::min(l->frame().width(), w), 30));
    x += l->frame().width();
    m_backView->addSubview(l);
  }

  m_payButton = new ui::Button(ui::Button::Type::Custom);
  m_payButton->setBackgroundColor(kOrange);
  m_payButton->layer().setCornerRadius(4);
  m_payButton->setTitleColor(Qt::white);
  m_payButton->titleLabel()->setFont(systemFont(16));
  m_payButton->setTitle(QStringLiteral("确认购买"));
  m_payButton->setFrame(QRectF(15, 66, w - 30, 44));
  m_payButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { confirmPurchaseButtonClicked(); });
  m_backView->addSubview(m_payButton);

  m_cancelButton = new ui::Button(ui::Button::Type::Custom);
  m_cancelButton->setTitleColor(kDarkGrey);
  m_cancelButton->titleLabel()->setFont(systemFont(14));
  m_cancelButton->setTitle(QStringLiteral("取消"));
  m_cancelButton->setFrame(QRectF(15, 118, w - 30, 36));
  m_cancelButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { dismissViewController(); });
  m_backView->addSubview(m_cancelButton);
}

void ZQPurchaseViewController::confirmPurchaseButtonClicked() {
  if (m_closing) return;
  ZQPurchaseViewModel::finishPurchase(false, QList<qint64>{m_sectionIndex}, m_bookId);
  dismissViewController();
}

void ZQPurchaseViewController::dismissViewController() {
  if (m_closing) return;
  m_closing = true;
  QPointer<ZQPurchaseViewController> self(this);
  const QRectF b = view()->bounds();
  ui::Animator::animate(
      kSlideDuration,
      [this, b] {
        m_backView->setFrame(QRectF(0, b.height(), b.width(), kPanelHeight));
        view()->setBackgroundColor(QColor(0, 0, 0, 0));
      },
      [self](bool) {
        if (!self) return;
        self->willMoveToParentViewController(nullptr);
        self->view()->removeFromSuperview();
        self->removeFromParentViewController();
        self->deleteLater();
      });
}

}  // namespace zq
