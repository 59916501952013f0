/*
 * Builds and lays out one table row from a content view, lazily made labels and image, an
 * accessory, background views, a hairline separator and editing controls. Setters mostly record
 * state and call setNeedsLayout, and layoutSubviews later turns that state into frames.
 * contentRect holds the rule for how much room the accessory, editing indent and delete button
 * take from the content, and both layoutSubviews and boundsSizeChanged use it. Selection and
 * highlight bypass layout: they meet in updateSelectionLook, which shows or hides a background and
 * switches the labels' colours.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

#include <QPainter>
#include <QPainterPath>

namespace zq::ui {

namespace {

constexpr double kMargin = 15;
constexpr double kStandardAccessoryWidth = 20;

// The chevron or check mark drawn for the standard accessory types.
class StandardAccessory : public View {
 public:
  explicit StandardAccessory(TableViewCell::AccessoryType type) : m_type(type) {}
  void drawRect(QPainter& p, const QRectF&) override {
    const QRectF b = bounds();
    p.setRenderHint(QPainter::Antialiasing);
    // Every type other than Checkmark gets the chevron. In a 20 by 20 box at the origin the check
    // mark runs (3,10), (8,15), (17,4) and the chevron (8,3.5), (14,10), (8,16.5).
    if (m_type == TableViewCell::AccessoryType::Checkmark) {
      p.setPen(QPen(tintColor().isValid() ? tintColor() : QColor(0, 122, 255), 2));
      QPainterPath path;
      path.moveTo(b.x() + 3, b.center().y());
      path.lineTo(b.x() + 8, b.center().y() + 5);
      path.lineTo(b.right() - 3, b.center().y() - 6);
      p.drawPath(path);
    } else {
      p.setPen(QPen(QColor(0xc7, 0xc7, 0xcc), 2));
      QPainterPath path;
      path.moveTo(b.center().x() - 2, b.center().y() - 6.5);
      path.lineTo(b.center().x() + 4, b.center().y());
      path.lineTo(b.center().x() - 2, b.center().y() + 6.5);
      p.drawPath(path);
    }
  }

 private:
  TableViewCell::AccessoryType m_type;
};

// The round control left of an editing row: a minus for delete, a plus for insert.
class EditingControl : public Button {
 public:
  explicit EditingControl(TableViewCellEditingStyle style) : m_style(style) {}
  void drawRect(QPainter& p, const QRectF&) override {
    // The circle keeps its 22-point size and is centred, so the rest of the control's area is only
    // extra room to tap.
    const QRectF c(bounds().center() - QPointF(11, 11), QSizeF(22, 22));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_style == TableViewCellEditingStyle::Insert ? QColor(0x4c, 0xd9, 0x64) : QColor(0xff, 0x3b, 0x30));
    p.drawEllipse(c);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(c.center().x() - 6, c.center().y() - 1, 12, 2));
    // The plus is the minus bar crossed by a second bar of the same size turned upright.
    if (m_style == TableViewCellEditingStyle::Insert) p.drawRect(QRectF(c.center().x() - 1, c.center().y() - 6, 2, 12));
  }

 private:
  TableViewCellEditingStyle m_style;
};

}  // namespace

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : View(parent), m_style(style), m_reuseId(reuseIdentifier) {
  setBackgroundColor(Qt::white);
  setClipsToBounds(true);
  m_content = new View;
  addSubview(m_content);
  m_separator = new View;
  m_separator->setBackgroundColor(QColor(0xc8, 0xc7, 0xcc));
  m_separator->setUserInteractionEnabled(false);
  addSubview(m_separator);
  // This comes after the content view is created because boundsSizeChanged dereferences m_content
  // when the cell's size changes.
  View::setFrame(QRectF(0, 0, 320, 44));
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::setFrame(const QRectF& frame) { View::setFrame(frame); }

// Asking for the label creates it and schedules a layout, so code that only wants to know whether
// there is text should not call this getter. The same holds for detailTextLabel and imageView.
Label* TableViewCell::textLabel() {
  if (!m_text) {
    m_text = new Label;
    m_text->setFont(TextMetrics::shared().font(m_style == Style::Subtitle ? 16 : 17));
    m_content->addSubview(m_text);
    setNeedsLayout();
  }
  return m_text;
}

Label* TableViewCell::detailTextLabel() {
  if (!m_detail) {
    m_detail = new Label;
    const bool small = m_style == Style::Subtitle || m_style == Style::Value2;
    m_detail->setFont(TextMetrics::shared().font(small ? 12 : 17));
    if (m_style == Style::Value1) m_detail->setTextColor(QColor(0x8e, 0x8e, 0x93));
    if (m_style == Style::Value1) m_detail->setTextAlignment(TextAlignment::Right);
    m_content->addSubview(m_detail);
    setNeedsLayout();
  }
  return m_detail;
}

ImageView* TableViewCell::imageView() {
  if (!m_image) {
    m_image = new ImageView;
    // Index 0 puts the image behind labels that were created earlier.
    m_content->insertSubview(m_image, 0);
    setNeedsLayout();
  }
  return m_image;
}

void TableViewCell::setAccessoryType(AccessoryType type) {
  // Setting the same type again keeps the existing view and avoids a needless layout when a reused
  // cell is configured.
  if (type == m_accessoryType) return;
  m_accessoryType = type;
  delete m_accessoryStandard;
  m_accessoryStandard = nullptr;
  if (type != AccessoryType::None) {
    m_accessoryStandard = new StandardAccessory(type);
    // The size has to be set here: contentRect reads the accessory's width and layoutSubviews
    // changes only its position.
    m_accessoryStandard->setFrame(QRectF(0, 0, kStandardAccessoryWidth, kStandardAccessoryWidth));
    m_accessoryStandard->setUserInteractionEnabled(false);
    addSubview(m_accessoryStandard);
  }
  setNeedsLayout();
}

// Takes ownership and deletes the previous view, so a pointer to the old one must not be used
// afterwards. Give the view its size beforehand, since layout keeps that size. While set, it takes
// precedence over the standard accessory in layout.
void TableViewCell::setAccessoryView(View* view) {
  if (view == m_accessoryView) return;
  delete m_accessoryView;
  m_accessoryView = view;
  if (view) addSubview(view);
  setNeedsLayout();
}

void TableViewCell::setBackgroundView(View* view) {
  if (view == m_background) return;
  delete m_background;
  m_background = view;
  // Index 0 keeps the background behind the content and everything else in the cell.
  if (view) insertSubview(view, 0);
  setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(View* view) {
  if (view == m_selectedBackground) return;
  delete m_selectedBackground;
  m_selectedBackground = view;
  if (view) {
    // It starts hidden, and updateSelectionLook below reveals it at once if the cell is already
    // selected or highlighted.
    view->setHidden(true);
    insertSubviewAbove(view, m_background ? m_background : nullptr);
    if (!m_background) sendSubviewToBack(view);
  }
  updateSelectionLook();
  setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool animated) {
  Q_UNUSED(animated);
  m_selected = selected;
  updateSelectionLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
  Q_UNUSED(animated);
  m_highlighted = highlighted;
  updateSelectionLook();
}

// Selected and highlighted count equally here, so clearing one leaves the look on while the other
// holds. SelectionStyle::None turns the look off without touching either flag. The grey default
// background is made only when first needed and no custom one is set.
void TableViewCell::updateSelectionLook() {
  const bool on = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyle::None;
  View* bg = m_selectedBackground;
  if (!bg && on && !m_defaultSelectedBackground) {
    m_defaultSelectedBackground = new View;
    m_defaultSelectedBackground->setBackgroundColor(QColor(0xd9, 0xd9, 0xd9));
    // With a background view at index 0, index 1 places the grey just above it and still below the
    // content.
    insertSubview(m_defaultSelectedBackground, m_background ? 1 : 0);
    setNeedsLayout();
  }
  if (!bg) bg = m_defaultSelectedBackground;
  if (bg) bg->setHidden(!on);
  // Labels show their highlighted colours while the row is selected or highlighted.
  for (Label* l : {m_text, m_detail})
    if (l) l->setHighlighted(on);
}

void TableViewCell::setEditing(bool editing, bool animated) {
  if (editing == m_editing) return;
  m_editing = editing;
  // A delete button left showing would keep the content pushed left after editing ends.
  if (!editing) hideDeleteConfirmation();
  setNeedsLayout();
  // Running the pending layout inside the animation block makes the frame changes part of the
  // animation instead of leaving them for a later pass.
  if (animated) Animator::animate(0.3, [this] { layoutIfNeeded(); });
}

void TableViewCell::applyEditingConfiguration(TableViewCellEditingStyle style, bool indent) {
  m_editingStyle = style;
  m_indentWhileEditing = indent;
  setNeedsLayout();
}

// Only the highlight and the delete button are reset. m_selected and m_editing keep their values,
// so a cell still marked selected keeps its selected look.
void TableViewCell::prepareForReuse() {
  m_highlighted = false;
  hideDeleteConfirmation();
  updateSelectionLook();
}

void TableViewCell::setSeparator(bool visible, const QColor& color, double left, double right) {
  // The colour is applied before the early return, so a change of colour alone takes effect
  // without a layout.
  m_separator->setBackgroundColor(color);
  // The table places every visible cell on each tiling pass: only a change of the line
  // lays the cell out again.
  if (m_separator->isHidden() == !visible && m_separatorLeft == left && m_separatorRight == right) return;
  m_separator->setHidden(!visible);
  m_separatorLeft = left;
  m_separatorRight = right;
  setNeedsLayout();
}

void TableViewCell::showDeleteConfirmation(const QString& title, std::function<void()> onTap) {
  if (!m_deleteButton) {
    m_deleteButton = new Button;
    m_deleteButton->setBackgroundColor(QColor(0xff, 0x3b, 0x30));
    m_deleteButton->setTitleColor(Qt::white);
    m_deleteButton->titleLabel()->setFont(TextMetrics::shared().font(15));
    addSubview(m_deleteButton);
  }
  m_deleteButton->setTitle(title);
  // The button is reused if it is already showing, so the earlier handler is dropped first;
  // otherwise one tap would run both. onTap is called without a check and must hold a callable.
  m_deleteButton->removeTargets(this);
  m_deleteButton->addTarget(this, TouchUpInside, [onTap = std::move(onTap)](Control*) { onTap(); });
  setNeedsLayout();
}

void TableViewCell::hideDeleteConfirmation() {
  if (!m_deleteButton) return;
  m_deleteButton->removeFromSuperview();
  // Deferred deletion lets this be called from the button's own tap handler without destroying the
  // button while it is still running.
  m_deleteButton->deleteLater();
  m_deleteButton = nullptr;
  setNeedsLayout();
}

// For a 320-wide cell, a 20-wide accessory takes 20 + 15 + 5 = 40 and leaves a width of 280.
// Editing with an indent gives x = 38 and width 282.
QRectF TableViewCell::contentRect() const {
  const QRectF b = bounds();
  double left = 0;
  // An editing style other than None indents the content even when indenting is turned off,
  // because the control needs the room.
  if (m_editing && (m_indentWhileEditing || m_editingStyle != TableViewCellEditingStyle::None)) left = kEditingIndent;
  double right = 0;
  const View* accessory = m_accessoryView ? m_accessoryView : m_accessoryStandard;
  if (accessory && !m_editing) right = accessory->frame().width() + kMargin + 5;
  // The delete button slides the content left rather than narrowing it: an 80-wide button gives x
  // = -80 when not editing, or 38 - 80 = -42 when editing. A negative left is clamped out of the
  // width below.
  if (m_deleteButton) left -= m_deleteButton->frame().width();
  return QRectF(left, 0, b.width() - right - std::max(0.0, left), b.height());
}

void TableViewCell::boundsSizeChanged(const QSizeF& oldSize) {
  View::boundsSizeChanged(oldSize);
  m_content->setFrame(contentRect());
}

void TableViewCell::layoutSubviews() {
  const QRectF b = bounds();
  // The button is sized before contentRect is called, since contentRect reads the button's width.
  if (m_deleteButton) {
    const double w = m_deleteButton->titleLabel()->intrinsicContentSize().width() + 30;
    m_deleteButton->setFrame(QRectF(b.width() - w, 0, w, b.height()));
  }
  const QRectF content = contentRect();
  m_content->setFrame(content);

  // The editing control sits in the indent the content view leaves.
  const bool wantsControl = m_editing && m_editingStyle != TableViewCellEditingStyle::None;
  if (wantsControl && !m_editControl) {
    auto* control = new EditingControl(m_editingStyle);
    control->addTarget(this, TouchUpInside, [this](Control*) {
      if (m_editControlTapped) m_editControlTapped(this);
    });
    m_editControl = control;
    addSubview(control);
  } else if (!wantsControl && m_editControl) {
    m_editControl->removeFromSuperview();
    m_editControl->deleteLater();
    m_editControl = nullptr;
  }
  // Placing the control relative to the content makes both slide together: with content at -42 the
  // control sits at -80, outside the cell.
  if (m_editControl) m_editControl->setFrame(QRectF(content.x() - kEditingIndent, 0, kEditingIndent, b.height()));

  View* accessory = m_accessoryView ? m_accessoryView : m_accessoryStandard;
  if (accessory) {
    const QSizeF s = accessory->frame().size();
    // Hidden while editing, which matches contentRect giving the accessory no room then.
    accessory->setHidden(m_editing);
    accessory->setFrame(QRectF(b.width() - kMargin - s.width() + (m_deleteButton ? -m_deleteButton->frame().width() : 0),
                               (b.height() - s.height()) / 2, s.width(), s.height()));
  }
  for (View* v : {m_background, m_selectedBackground, m_defaultSelectedBackground})
    if (v) v->setFrame(b);
  // One device pixel: at scale 2 the line is 0.5 high. The inner max keeps a scale below 1,
  // including zero, from making it thicker or dividing by zero.
  const double hair = 1.0 / std::max(1.0, Device::profile().scale);
  m_separator->setFrame(QRectF(m_separatorLeft, b.height() - hair, b.width() - m_separatorLeft - m_separatorRight, hair));
  // Subviews added later would otherwise cover the line.
  bringSubviewToFront(m_separator);

  // The standard styles' labels and image.
  const QRectF cb = m_content->bounds();
  double x = kMargin;
  // An image view without an image takes no space, so the text starts at 15; a 29-wide image moves
  // it to 15 + 29 + 15 = 59.
  if (m_image && !m_image->image().isNull()) {
    const QSizeF s = m_image->image().size();
    m_image->setFrame(QRectF(x, (cb.height() - s.height()) / 2, s.width(), s.height()));
    x += s.width() + kMargin;
  }
  const double w = std::max(0.0, cb.width() - x - kMargin);
  const bool hasDetail = m_detail && !m_detail->text().isEmpty();
  if (m_style == Style::Subtitle && hasDetail) {
    const double th = m_text ? m_text->intrinsicContentSize().height() : 0;
    const double dh = m_detail->intrinsicContentSize().height();
    // The two lines are centred as one block: heights 20 and 15 in a 44-high cell put the title at
    // 4.5 and the detail at 24.5.
    const double top = (cb.height() - th - dh) / 2;
    if (m_text) m_text->setFrame(QRectF(x, top, w, th));
    m_detail->setFrame(QRectF(x, top + th, w, dh));
  } else if (m_style == Style::Value1 && hasDetail) {
    // The detail gets its natural width first and the title what remains. With x = 15, w = 250 and
    // a 60-wide detail, the title is 185 wide and the detail starts at 205.
    const double dw = std::min(w, m_detail->intrinsicContentSize().width());
    if (m_text) m_text->setFrame(QRectF(x, 0, w - dw - 5, cb.height()));
    m_detail->setFrame(QRectF(x + w - dw, 0, dw, cb.height()));
  } else {
    if (m_text) m_text->setFrame(QRectF(x, 0, w, cb.height()));
    // Collapsing the detail label clears any frame left from an earlier layout, so the title can
    // use the full height.
    if (m_detail) m_detail->setFrame(QRectF(x, 0, 0, 0));
  }
}

QString TableViewCell::visibleText() const { return textOfSubviews(); }

// Answers false unless the cell is a direct subview of a table that has a delegate and knows a
// valid index path for it.
bool TableViewCell::canPerformAction(const QString& action, QObject* sender) const {
  auto* table = qobject_cast<TableView*>(superview());
  if (!table) return false;
  TableViewDelegate* d = table->tableDelegate();
  const IndexPath p = table->indexPathForCell(this);
  return d && p.isValid() && d->canPerformAction(table, action, p, sender);
}

bool TableViewCell::performAction(const QString& action, QObject* sender) {
  if (!canPerformAction(action, sender)) return false;
  // The cast and the unchecked delegate rely on canPerformAction having just verified both. A
  // subclass that accepts more actions there must handle them itself before calling this version.
  auto* table = static_cast<TableView*>(superview());
  table->tableDelegate()->performAction(table, action, table->indexPathForCell(this), sender);
  return true;
}

}  // namespace zq::ui
