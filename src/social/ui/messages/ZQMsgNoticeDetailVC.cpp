/*
 * Shows a single notice in a white panel whose height follows its text. The notice can be handed
 * over before or after the view loads: setSysNotice keeps it, and fill copies it into the labels
 * once they exist. fill then asks for a layout pass, in which viewWillLayoutSubviews measures the
 * text and sizes the text view, the panel and the line below from top to bottom.
 */
#include "social/ui/messages/ZQMsgNoticeDetailVC.h"

#include <limits>

#include "base/Date.h"
#include "models/ZQSystemNotice.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ui/messages/ZQMessagesArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kNoticeDetailHead = 52;  // the title and time above the text
}  // namespace

ZQMsgNoticeDetailVC::ZQMsgNoticeDetailVC(QObject* parent) : ZQBaseVC(parent) {
  // Comes before buildViews looks up its image by name.
  registerMessagesArt();
  setTitle(QStringLiteral("通知"));
}

void ZQMsgNoticeDetailVC::setSysNotice(const std::shared_ptr<ZQSystemNotice>& notice) {
  // A null argument leaves the earlier notice and its texts in place.
  if (!notice) return;
  m_sysNotice = notice;
  // Before loading there are no labels to fill; viewDidLoad picks the stored notice up later.
  if (isViewLoaded()) fill();
}

void ZQMsgNoticeDetailVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("通知"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  buildViews();
  if (m_sysNotice) fill();
  bringNavigationBarToFront(this);
}

// Creates the views with provisional heights; 120 for the panel and 40 for the text hold only
// until the first layout pass. The bottom line gets no frame here at all.
void ZQMsgNoticeDetailVC::buildViews() {
  const double w = view()->bounds().width();
  m_wrapper = new ui::View;
  m_wrapper->setBackgroundColor(style::kWhite);
  m_wrapper->setFrame(QRectF(0, customBarHeight(), w, 120));
  m_noticeTitle = new ui::Label;
  m_noticeTitle->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize, true));
  // Ends at w - 110, where the date begins: at w = 320 the title covers 10 to 210 and the date 210
  // to 310.
  m_noticeTitle->setFrame(QRectF(10, 12, w - 120, 22));
  m_date = new ui::Label;
  m_date->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_date->setTextColor(style::kTextGrey153);
  m_date->setTextAlignment(ui::TextAlignment::Right);
  m_date->setFrame(QRectF(w - 110, 14, 100, 18));
  m_triangleLine = new ui::ImageView;
  // The 88 and 4 at the ends keep their size while the part between them stretches to the full
  // width, so the drawing at the left is not distorted.
  m_triangleLine->setImage(ui::ImageStore::named(QStringLiteral("triangle_upline"))
                               .resizable(ui::EdgeInsets{0, 88, 0, 4}, ui::Image::ResizingMode::Stretch));
  m_triangleLine->setFrame(QRectF(0, 40, w, 8));
  m_content = new ui::TextView;
  m_content->setEditable(false);
  m_content->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_content->setFrame(QRectF(5, kNoticeDetailHead, w - 15, 40));
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kHairline);
  for (ui::View* v : {static_cast<ui::View*>(m_noticeTitle), static_cast<ui::View*>(m_date),
                      static_cast<ui::View*>(m_triangleLine), static_cast<ui::View*>(m_content)})
    m_wrapper->addSubview(v);
  view()->addSubview(m_wrapper);
  // A sibling of the panel and not its child, so its frame is in the coordinates of the whole
  // view.
  view()->addSubview(m_bottomLine);
}

void ZQMsgNoticeDetailVC::fill() {
  // The title label stands for all the views: it is null until buildViews has run.
  if (!m_sysNotice || !m_noticeTitle) return;
  m_noticeTitle->setText(m_sysNotice->userNickName);
  // Captures the time by value, so the block depends on neither the notice nor this object staying
  // alive.
  m_date->setTimedText([t = m_sysNotice->createTime]() -> QString {
    return autoBeforeTimeStringFormatFromSeconds(t);
  });
  m_content->setText(m_sysNotice->content);
  // The panel's height depends on the new text, so it must be measured again.
  view()->setNeedsLayout();
}

void ZQMsgNoticeDetailVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  fill();
}

void ZQMsgNoticeDetailVC::viewWillLayoutSubviews() {
  ZQBaseVC::viewWillLayoutSubviews();
  // A layout pass can do nothing until buildViews has made the text view.
  if (!m_content) return;
  const double w = view()->bounds().width();
  ui::TextAttributes attributes;
  attributes.font = m_content->font();
  // Measured at the text view's own width with unlimited height, so long text wraps and is not
  // cut.
  const double textHeight =
      ui::TextMetrics::shared()
          .boundingRect(ui::AttributedString(m_content->text(), attributes),
                        QSizeF(w - 15, std::numeric_limits<double>::infinity()))
          .height();
  const double insets = m_content->textContainerInset().top + m_content->textContainerInset().bottom;
  // Each frame builds on the one before, so the order matters. With a text height of 60 and insets
  // of 16 the text view is 86 high; from y = 52 it ends at 138, the panel becomes 148 high, and
  // the line sits directly under it.
  m_content->setFrame(QRectF(5, m_content->frame().y(), w - 15, textHeight + insets + 10));
  QRectF wrap = m_wrapper->frame();
  wrap.setHeight(m_content->frame().bottom() + 10);
  m_wrapper->setFrame(wrap);
  m_bottomLine->setFrame(QRectF(0, wrap.bottom(), w, 1));
}

}  // namespace zq
