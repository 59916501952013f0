/*
 * Builds a navigation bar item from a per-kind table of picture size, offset and frame names, then
 * turns touches into one callback. The factory methods differ only in the kind they pass to the
 * constructor, which loads the pictures and keeps the callback. The creator then drives the item
 * through setUseType and runAnimation. A press flag links the touch handlers: touchesBegan sets
 * it, touchesEnded uses it up and touchesCancelled drops it.
 */
#include "screen/ui/ZQNavigationBarPlayingButton.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQScreenArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/AccessibilityTexts.h"

namespace zq {

namespace {
struct KindLook {
  QSizeF picture;
  QPointF offset;  // of the picture's centre from the item's centre
  ui::ContentMode mode = ui::ContentMode::Center;
  QString frameFormat;  // empty: no frames
  // The default range is empty (0 to -1), so a look without frames loops zero times even if the
  // format were not checked.
  int firstFrame = 0, lastFrame = -1;
  double cycleSeconds = 0;
  QString still;
};

// Picks size, placement and pictures by kind. PlayingAndEdit has no case of its own: it and
// unknown values take the playing look, whose frames 0 to 28 over 2.9 seconds last 0.1 seconds
// each.
KindLook lookOf(int type) {
  switch (type) {
    case ZQNavigationBarPlayingButton::Search:
      return {QSizeF(19, 19), QPointF(), ui::ContentMode::ScaleAspectFit, QString(), 0, -1, 0,
              QStringLiteral("search")};
    case ZQNavigationBarPlayingButton::Download:
      return {QSizeF(22, 33), QPointF(-5, -6), ui::ContentMode::Center, QStringLiteral("download_%1"), 1, 11, 1.0,
              QStringLiteral("download_08")};
    default:
      return {QSizeF(36, 36), QPointF(), ui::ContentMode::Center, QStringLiteral("playing_%1"), 0, 28, 2.9,
              QStringLiteral("playing_01")};
  }
}

// Pads the number to two digits, so 3 in "playing_%1" gives "playing_03"; the names must match
// those registered by registerScreenArt.
QString frameName(const QString& format, int i) { return format.arg(i, 2, 10, QLatin1Char('0')); }

}  // namespace

ZQNavigationBarPlayingButton* ZQNavigationBarPlayingButton::instancePlayingItemWithFrame(const QRectF& frame,
                                                                                         Action action) {
  return new ZQNavigationBarPlayingButton(frame, std::move(action), Playing);
}

ZQNavigationBarPlayingButton* ZQNavigationBarPlayingButton::instanceSearchItemWithFrame(const QRectF& frame,
                                                                                        Action action) {
  return new ZQNavigationBarPlayingButton(frame, std::move(action), Search);
}

ZQNavigationBarPlayingButton* ZQNavigationBarPlayingButton::instancePlayAndEditItemWithFrame(const QRectF& frame,
                                                                                             Action action) {
  return new ZQNavigationBarPlayingButton(frame, std::move(action), PlayingAndEdit);
}

ZQNavigationBarPlayingButton* ZQNavigationBarPlayingButton::instanceDownloadItemWithFrame(const QRectF& frame,
                                                                                          Action action) {
  return new ZQNavigationBarPlayingButton(frame, std::move(action), Download);
}

ZQNavigationBarPlayingButton::ZQNavigationBarPlayingButton(const QRectF& frame, Action action, int type,
                                                           QObject* parent)
    : ui::View(frame, parent), m_buttonType(type) {
  // Must come before the lookups by name below, since it registers the drawings they ask for;
  // repeated calls return at once.
  registerScreenArt();
  const KindLook look = lookOf(type);
  // In a 44 by 44 frame the centre is (22, 22); the download offset of (-5, -6) moves its
  // picture's centre to (17, 16).
  const QPointF centre = bounds().center() + look.offset;

  m_playingImage = new ui::ImageView;
  m_playingImage->setFrame(QRectF(QPointF(), look.picture));
  m_playingImage->setCenter(centre);
  m_playingImage->setContentMode(look.mode);
  // Touches are meant for the item itself, whose handlers run the callback, so neither the picture
  // nor the text takes them.
  m_playingImage->setUserInteractionEnabled(false);
  if (!look.frameFormat.isEmpty()) {
    QList<ui::Image> frames;
    for (int i = look.firstFrame; i <= look.lastFrame; ++i)
      frames << ui::ImageStore::named(frameName(look.frameFormat, i));
    m_playingImage->setAnimationImages(frames);
    m_playingImage->setAnimationDuration(look.cycleSeconds);
  }
  m_playingImage->setImage(ui::ImageStore::named(look.still));

  if (type == PlayingAndEdit) {
    m_editTextLabel = new ui::Label;
    m_editTextLabel->setFrame(QRectF(0, 0, 40, 20));
    m_editTextLabel->setCenter(bounds().center() + QPointF(-5, 0));
    m_editTextLabel->setBackgroundColor(style::kClear);
    m_editTextLabel->setTextColor(style::kWhite);
    m_editTextLabel->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
    m_editTextLabel->setTextAlignment(ui::TextAlignment::Right);
    m_editTextLabel->setText(QStringLiteral("编辑"));
    m_editTextLabel->setUserInteractionEnabled(false);
    addSubview(m_editTextLabel);
    // Needs both the picture and the label to exist already, as it shows the first and hides the
    // second.
    setUseType(1);
  }
  addSubview(m_playingImage);
  m_clickBlock = std::move(action);
}

// The value is also passed on to accessibilityLabel. Only PlayingAndEdit has a label to show, so 2
// on another kind hides the picture and puts nothing in its place.
void ZQNavigationBarPlayingButton::setUseType(int useType) {
  m_useType = useType;
  if (useType == 0 || useType == 1) {
    m_playingImage->setHidden(false);
    if (m_editTextLabel) m_editTextLabel->setHidden(true);
  } else if (useType == 2) {
    m_playingImage->setHidden(true);
    if (m_editTextLabel) m_editTextLabel->setHidden(false);
  }
}

void ZQNavigationBarPlayingButton::runAnimation(bool run) {
  if (run) {
    m_playingImage->startAnimating();
  } else {
    m_playingImage->stopAnimating();
    // The still is looked up again by kind, so stopping ends on the same picture the constructor
    // set.
    m_playingImage->setImage(ui::ImageStore::named(lookOf(m_buttonType).still));
  }
}

bool ZQNavigationBarPlayingButton::isAnimating() const { return m_playingImage->isAnimating(); }

void ZQNavigationBarPlayingButton::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  Q_UNUSED(touches);
  Q_UNUSED(event);
  m_touchBegan = true;
}

void ZQNavigationBarPlayingButton::touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) {
  const bool began = m_touchBegan;
  // Cleared before the callback runs, so one press fires at most once, even if the callback leads
  // to another touch end.
  m_touchBegan = false;
  if (began && m_clickBlock) {
    // The callback may close the screen that holds the item: keep a copy and a guard.
    const Action block = m_clickBlock;
    QPointer<ZQNavigationBarPlayingButton> self(this);
    // The controller is held by a QPointer, so the callback gets null if none was set or it has
    // been destroyed.
    block(this, m_navigationController);
    if (!self) return;
  }
  ui::View::touchesEnded(touches, event);
}

void ZQNavigationBarPlayingButton::touchesCancelled(const ui::TouchSet& touches, ui::TouchEvent* event) {
  Q_UNUSED(touches);
  Q_UNUSED(event);
  m_touchBegan = false;
}

ui::AccessibilityTraits ZQNavigationBarPlayingButton::accessibilityTraits() const {
  return accessibility::buttonTraits();
}

QString ZQNavigationBarPlayingButton::accessibilityLabel() const {
  return accessibility::navigationBarButtonLabel(m_buttonType, m_useType);
}

}  // namespace zq
