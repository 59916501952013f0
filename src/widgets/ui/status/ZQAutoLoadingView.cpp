#include "widgets/ui/status/ZQAutoLoadingView.h"

#include "base/Date.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQWidgetStyle.h"

namespace zq {

namespace {
constexpr double kInsetDuration = 0.4;
}  // namespace

ui::Label* ZQAutoLoadingView::labelWithFontSize(double size) {
  auto* label = new ui::Label;
  label->setAutoresizingMask(ui::FlexibleWidth);
  label->setFont(ui::TextMetrics::shared().font(size, true));
  label->setTextColor(style::widgets::kStatusText);
  label->setBackgroundColor(style::kClear);
  return label;
}

ZQAutoLoadingView::ZQAutoLoadingView(const QRectF& frame, ui::ScrollView* scrollView) : View(frame) {
  const double w = frame.width(), h = frame.height();
  m_loadingText = QStringLiteral("正在加载...");

  m_spinner = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray);
  m_spinner->setFrame(QRectF(w / 2 - 50, (h - 20) / 2, 20, 20));
  addSubview(m_spinner);

  const double x = m_spinner->frame().right() + 10;
  m_status = labelWithFontSize(style::kFootnoteFontSize);
  m_status->setFrame(QRectF(x, (h - 30) / 2, 70, 15));
  m_status->setText(m_loadingText);
  addSubview(m_status);

  m_updateTime = labelWithFontSize(style::kTinyFontSize);
  m_updateTime->setFrame(QRectF(x, m_status->frame().bottom(), 150, 15));
  m_updateTime->setText(QStringLiteral("最后更新: 2014-9-1"));
  addSubview(m_updateTime);

  m_insertHeight = h;
  m_scrollView = scrollView;
  if (scrollView) scrollView->insertSubview(this, 0);
}

void ZQAutoLoadingView::setLastUpdateTime(double secondsSince1970) {
  m_lastUpdateTime = secondsSince1970;
  m_updateTime->setTimedText([secondsSince1970]() -> QString {
    return QStringLiteral("最后更新:%1").arg(autoBeforeTimeStringFormatFromSeconds(secondsSince1970));
  });
}

void ZQAutoLoadingView::setLoading(bool loading) {
  m_loading = loading;
  if (!m_scrollView) return;
  ui::EdgeInsets inset = m_scrollView->contentInset();
  QPointer<ZQAutoLoadingView> self(this);
  QPointer<ui::ScrollView> scrollView = m_scrollView;
  if (loading) {
    setHidden(false);
    inset.top = m_insertHeight;
    ui::Animator::animate(
        kInsetDuration, [scrollView, inset] { if (scrollView) scrollView->setContentInset(inset); },
        [self](bool) { if (self) self->m_spinner->startAnimating(); });
  } else {
    inset.top = 0;
    ui::Animator::animate(
        kInsetDuration, [scrollView, inset] { if (scrollView) scrollView->setContentInset(inset); },
        [self](bool) {
          if (!self) return;
          self->m_spinner->stopAnimating();
          self->View::setHidden(true);
        });
  }
}

}  // namespace zq
