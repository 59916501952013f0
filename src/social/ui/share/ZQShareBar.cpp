/*
 * Lays out the bar under a composer's text: photo and topic buttons, a label and two share-to
 * toggles. The toggles start from the stored share index and write each later change back to it
 * through their observers, while shareIndex() reads the buttons themselves. Once given a text
 * view, the bar takes over as its delegate and passes the calls on to the former one, and
 * addTopic() edits that view within the limit of the screen it belongs to.
 */
#include "social/ui/share/ZQShareBar.h"

#include "account/ZQUserManager.h"
#include "base/ViewFrame.h"
#include "models/ZQUser.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"
#include "social/ui/share/ZQLGShareManager.h"
#include "social/ui/share/ZQShareArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
constexpr double kShareBarToggleSide = 24;
constexpr double kShareBarToggleRight = 19;

// The composers' text limits, by the class of the screen holding the text view.
quint64 shareBarLimitFor(const QObject* screen) {
  // A result of 0 means the screen is missing or not one of those listed; setTextView() then keeps
  // the limit it already has.
  if (!screen) return 0;
  const QByteArray name = screen->metaObject()->className();
  // Accepts the bare class name or one behind a namespace, as in "zq::ZQPostTopicVC". The "::"
  // keeps a longer name that merely ends the same way from matching.
  const auto is = [&name](const char* cls) { return name == cls || name.endsWith(QByteArray("::").append(cls)); };
  if (is("ZQLGRecommendPostVC")) return 168;
  if (is("ZQPostTopicVC")) return 1000;
  if (is("ZQRecordingVC")) return 140;
  return 0;
}
}  // namespace

void ZQShareToggleButton::setSelected(bool selected) {
  ui::Button::setSelected(selected);
  // Runs on each call, even when the state stays the same. toggleChanged() adds or subtracts
  // without comparing, so with an observer set a call should be a real change.
  if (m_observer) m_observer(selected);
}

ZQShareBar::ZQShareBar(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  // Comes first because the buttons below look up their pictures by name.
  registerShareArt();
  const double w = frame.width(), h = frame.height();
  setBackgroundColor(style::kWhite);

  m_imageButton = new ui::Button;
  m_imageButton->setImage(ui::ImageStore::named(QStringLiteral("add_photo")));
  m_imageButton->setImage(ui::ImageStore::named(QStringLiteral("add_photo2")), ui::StateSelected);
  addSubview(m_imageButton);

  m_topicButton = new ui::Button;
  m_topicButton->setImage(ui::ImageStore::named(QStringLiteral("topic")));
  m_topicButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kTitle2FontSize));
  m_topicButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { addTopic(); });
  addSubview(m_topicButton);

  m_shareLabel = new ui::Label(QStringLiteral("分享到"));
  m_shareLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_shareLabel->setTextColor(style::kTextGrey168);
  m_shareLabel->setBackgroundColor(style::kClear);
  addSubview(m_shareLabel);

  const double y = (h - kShareBarToggleSide) / 2;
  m_sinaShareButton = new ZQShareToggleButton;
  // The toggles are placed from the right edge: at a width of 375 the Sina one starts at 332 and
  // the Tencent one at 293, which leaves 15 between them.
  m_sinaShareButton->setFrame(QRectF(w - kShareBarToggleSide - kShareBarToggleRight, y, kShareBarToggleSide,
                                     kShareBarToggleSide));
  m_sinaShareButton->setImage(ui::ImageStore::named(QStringLiteral("xlwb_icon_normalcy")));
  m_sinaShareButton->setImage(ui::ImageStore::named(QStringLiteral("xlwb_icon_click")), ui::StateSelected);
  addSubview(m_sinaShareButton);

  m_qqShareButton = new ZQShareToggleButton;
  m_qqShareButton->setFrame(QRectF(w - kShareBarToggleSide - kShareBarToggleRight - kShareBarToggleSide - 15, y,
                                   kShareBarToggleSide, kShareBarToggleSide));
  m_qqShareButton->setImage(ui::ImageStore::named(QStringLiteral("txwb_icon_normalcy")));
  m_qqShareButton->setImage(ui::ImageStore::named(QStringLiteral("txwb_icon_click")), ui::StateSelected);
  m_qqShareButton->setHidden(true);
  addSubview(m_qqShareButton);

  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kBorderGrey);
  addSubview(m_bottomLine);

  // The stored state must be restored before the observers are attached. The other way round,
  // selecting a toggle here would add its bit to an index that already counts it.
  setupButtonStatus();
  m_sinaShareButton->setSelectedObserver([this](bool on) { toggleChanged(kSinaBit, on); });
  m_qqShareButton->setSelectedObserver([this](bool on) { toggleChanged(kTencentBit, on); });
  layoutSubviews();
}

ZQShareBar::~ZQShareBar() {
  // The toggles die with the bar; nothing of theirs may call back into it meanwhile.
  m_sinaShareButton->setSelectedObserver(nullptr);
  m_qqShareButton->setSelectedObserver(nullptr);
}

// A toggle is selected only if the index names it (1 Tencent, 2 Sina, 3 both) and the account is
// still bound. With index 3 and only Sina bound, just the Sina toggle comes on; with no user,
// neither does.
void ZQShareBar::setupButtonStatus() {
  const qint64 value = UserDefaults::standard().integerForKey(QString::fromLatin1(kShareTopicIndexKey));
  const auto user = ZQUserManager::shareUserManager().activeUser();
  const qint64 state = user ? user->userState : 0;
  if ((value == 1 || value == 3) && (state & ZQLGShareManager::kQQBoundBit)) m_qqShareButton->setSelected(true);
  if ((value == 2 || value == 3) && (state & ZQLGShareManager::kSinaBoundBit)) m_sinaShareButton->setSelected(true);
}

void ZQShareBar::toggleChanged(qint64 bit, bool selected) {
  auto& defaults = UserDefaults::standard();
  const QString key = QString::fromLatin1(kShareTopicIndexKey);
  qint64 value = defaults.integerForKey(key);
  // Only this toggle's part is added or taken off, so the other one's choice stays in the sum.
  value += selected ? bit : -bit;
  defaults.setInteger(value, key);
  defaults.synchronize();
}

qint64 ZQShareBar::shareIndex() const {
  // Counts selection alone; whether a toggle is hidden plays no part.
  return (m_qqShareButton->isSelected() ? kTencentBit : 0) + (m_sinaShareButton->isSelected() ? kSinaBit : 0);
}

void ZQShareBar::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = bounds().width(), h = bounds().height();
  const double y = (h - 22) / 2;
  m_imageButton->setFrame(QRectF(16, y, 28, 22));
  // With the photo button hidden the topic button moves into its place at 16; otherwise it stands
  // at 54, which is 16 plus 28 plus the gap of 10.
  const double topicX = m_imageButton->isHidden() ? 16 : m_imageButton->frame().right() + 10;
  m_topicButton->setFrame(QRectF(topicX, y, 28, 22));
  // The label stands 15 points left of the leftmost toggle shown (the Sina one while the
  // Tencent one is hidden, as it is from the start), so a shown toggle never covers it.
  const ui::View* leftmost = m_qqShareButton->isHidden() ? m_sinaShareButton : m_qqShareButton;
  // Reads the toggle's frame, so that must be set before a layout. With the Sina toggle at 332 the
  // label runs from 272 to 317.
  m_shareLabel->setFrame(QRectF(leftmost->frame().x() - 15 - 45, (h - 15) / 2, 45, 15));
  m_bottomLine->setFrame(QRectF(0, h - 0.5, w, 0.5));
}

void ZQShareBar::setTextView(ui::TextView* textView) {
  // Null only makes the bar forget its view, after which addTopic() does nothing.
  m_textView = textView;
  if (!textView) return;
  auto* screen = qobject_cast<ui::ViewController*>(getContainedViewController(textView));
  if (const quint64 limit = shareBarLimitFor(screen)) m_maxLength = limit;
  // The present delegate has to be read before the bar replaces it, or there would be nobody to
  // forward to. The cast to QObject gives null when there is no delegate or it is not a QObject.
  m_oldDelegate = textView->delegate();
  m_oldDelegateOwner = dynamic_cast<QObject*>(m_oldDelegate);
  textView->setDelegate(this, this);
}

void ZQShareBar::textViewDidChange(ui::TextView* textView) {
  if (auto* old = oldDelegate()) old->textViewDidChange(textView);
}

void ZQShareBar::textViewDidReachMaxLength(ui::TextView* textView) {
  if (auto* old = oldDelegate()) old->textViewDidReachMaxLength(textView);
}

void ZQShareBar::textViewDidEndEditing(ui::TextView* textView) {
  if (auto* old = oldDelegate()) old->textViewDidEndEditing(textView);
}

bool ZQShareBar::textViewShouldChangeText(ui::TextView* textView, int start, int length, const QString& replacement) {
  // The former delegate's answer decides; without one every change is allowed. The bar's own
  // length limit is not applied here.
  if (auto* old = oldDelegate()) return old->textViewShouldChangeText(textView, start, length, replacement);
  return true;
}

void ZQShareBar::addTopic() {
  ui::TextView* view = m_textView;
  if (!view) return;
  const QString text = view->text();
  // Three characters are inserted, so testing size plus 2 with "less than" lets the result just
  // reach the limit. At 140, a text of 137 passes and becomes 140, while one of 138 is refused.
  // Sizes are UTF-16 units, so most emoji count as two.
  if (quint64(text.size()) + 2 < m_maxLength) {
    view->becomeFirstResponder();
    // Clamped so that the insertion point lies within the text, whatever the view reports.
    const int at = std::clamp(view->selectionStart(), 0, int(text.size()));
    QString changed = text;
    changed.insert(at, QStringLiteral("## "));
    view->setText(changed);
    // Both handlers are called by hand so that the composer's own delegate learns of the inserted
    // text.
    textViewDidChange(view);
    textViewDidEndEditing(view);
    // Set last, after the text and the handlers, so that the caret ends up between the two signs:
    // inserted at 5, they leave it at 6, ready for the topic's name.
    view->setSelectedRange(at + 1, 0);
    return;
  }
  view->resignFirstResponder();
  showMaxLengthMsg();
}

void ZQShareBar::showMaxLengthMsg() { ZQTranslucenceView::showTipsWithTitle(QStringLiteral("帖子超过限定长度！")); }

}  // namespace zq
