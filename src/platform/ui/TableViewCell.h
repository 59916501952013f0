#pragma once
// A row of a table view: a content view (where subclasses put their views) holding the
// text labels and image view of the standard styles, an accessory on the right, a
// background and a selected background, the separator line, and the editing controls.
// The table sets every frame through setFrame, which subclasses may override to inset.
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

namespace zq::ui {

class Label;
class ImageView;
class Button;
class TableView;

enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
  Q_OBJECT
 public:
  enum class Style { Default, Value1, Value2, Subtitle };
  enum class SelectionStyle { None, Blue, Gray, Default };
  enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };

  // Width of the editing control the content view moves right for.
  static constexpr double kEditingIndent = 38;

  explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                         QObject* parent = nullptr);
  ~TableViewCell() override;

  // Hides View::setFrame so that a cell subclass can adjust the frame the table gives it.
  virtual void setFrame(const QRectF& frame);

  Style style() const { return m_style; }
  QString reuseIdentifier() const { return m_reuseId; }
  void setReuseIdentifier(const QString& id) { m_reuseId = id; }

  View* contentView() const { return m_content; }
  // Created on first use; the subtitle and value styles have a detail label.
  Label* textLabel();
  Label* detailTextLabel();
  ImageView* imageView();

  AccessoryType accessoryType() const { return m_accessoryType; }
  void setAccessoryType(AccessoryType type);
  View* accessoryView() const { return m_accessoryView; }
  void setAccessoryView(View* view);  // owned by the cell

  View* backgroundView() const { return m_background; }
  void setBackgroundView(View* view);
  View* selectedBackgroundView() const { return m_selectedBackground; }
  void setSelectedBackgroundView(View* view);
  SelectionStyle selectionStyle() const { return m_selectionStyle; }
  void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }

  bool isSelected() const { return m_selected; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return m_highlighted; }
  virtual void setHighlighted(bool highlighted, bool animated = false);

  bool isEditing() const { return m_editing; }
  virtual void setEditing(bool editing, bool animated = false);
  // Set by the table from its delegate before editing shows.
  TableViewCellEditingStyle editingStyle() const { return m_editingStyle; }
  bool shouldIndentWhileEditing() const { return m_indentWhileEditing; }
  // The delete button on the right (swipe or the edit-mode control), or null.
  Button* deleteConfirmationButton() const { return m_deleteButton; }
  bool showingDeleteConfirmation() const { return m_deleteButton != nullptr; }

  // Called when the table takes the cell out of its reuse pool.
  virtual void prepareForReuse();

  void layoutSubviews() override;
  QString visibleText() const override;
  // The content view takes the cell's new size at once, so that a cell's own layout finds
  // its content view's bounds already current before it lays the content view out.
  void boundsSizeChanged(const QSizeF& oldSize) override;

  // The table makes a cell first responder while it shows the edit menu for its row.
  bool canBecomeFirstResponder() const override { return m_menuResponder; }
  // The edit menu's actions go to the table delegate's can-perform and perform calls for
  // this cell's row; subclasses answer their own actions.
  bool canPerformAction(const QString& action, QObject* sender) const override;
  bool performAction(const QString& action, QObject* sender) override;

 private:
  friend class TableView;
  void applyEditingConfiguration(TableViewCellEditingStyle style, bool indent);
  void setSeparator(bool visible, const QColor& color, double left, double right);
  void showDeleteConfirmation(const QString& title, std::function<void()> onTap);
  void hideDeleteConfirmation();
  void updateSelectionLook();
  QRectF contentRect() const;

  Style m_style;
  QString m_reuseId;
  View* m_content = nullptr;
  Label* m_text = nullptr;
  Label* m_detail = nullptr;
  ImageView* m_image = nullptr;
  AccessoryType m_accessoryType = AccessoryType::None;
  View* m_accessoryView = nullptr;
  View* m_accessoryStandard = nullptr;
  View* m_background = nullptr;
  View* m_selectedBackground = nullptr;
  View* m_defaultSelectedBackground = nullptr;
  View* m_separator = nullptr;
  View* m_editControl = nullptr;
  Button* m_deleteButton = nullptr;
  std::function<void(TableViewCell*)> m_editControlTapped;
  double m_separatorLeft = 15, m_separatorRight = 0;
  SelectionStyle m_selectionStyle = SelectionStyle::Default;
  TableViewCellEditingStyle m_editingStyle = TableViewCellEditingStyle::Delete;
  bool m_indentWhileEditing = true;
  bool m_selected = false, m_highlighted = false, m_editing = false;
  bool m_menuResponder = false;
};

}  // namespace zq::ui
