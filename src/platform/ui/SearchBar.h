#pragma once
// A search field: a text field with the search icon, an optional cancel button and a
// background (the bar colour, an image, or none). The field's edits reach the bar's
// delegate as text-did-change; the search key as search-clicked.
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>

namespace zq::ui {

class Button;
class ImageView;
class SearchBar;

class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  virtual bool searchBarShouldBeginEditing(SearchBar*) { return true; }
  virtual void searchBarTextDidBeginEditing(SearchBar*) {}
  virtual bool searchBarShouldEndEditing(SearchBar*) { return true; }
  virtual void searchBarTextDidEndEditing(SearchBar*) {}
  virtual void searchBarTextDidChange(SearchBar*, const QString& text) { Q_UNUSED(text); }
  virtual void searchBarSearchButtonClicked(SearchBar*) {}
  virtual void searchBarCancelButtonClicked(SearchBar*) {}
};

class SearchBar : public View, private TextFieldDelegate {
 public:
  explicit SearchBar(QObject* parent = nullptr);

  void setDelegate(SearchBarDelegate* delegate, QObject* owner = nullptr);
  SearchBarDelegate* delegate() const;

  QString text() const;
  void setText(const QString& text);
  QString placeholder() const;
  void setPlaceholder(const QString& placeholder);
  void setPlaceholderColor(const QColor& color);
  // The bar's own background: an image, or none at all (the field stands alone).
  void setBackgroundImage(const Image& image);
  bool hasNoBackground() const { return m_noBackground; }
  void setNoBackground(bool on);
  QColor barTintColor() const { return m_barTint; }
  void setBarTintColor(const QColor& color);
  bool showsCancelButton() const { return m_showsCancel; }
  void setShowsCancelButton(bool on);

  TextField* searchField() const { return m_field; }
  Button* cancelButton() const { return m_cancel; }

  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isEditing() const { return m_field->isEditing(); }
  void layoutSubviews() override;
  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  bool textFieldShouldBeginEditing(TextField*) override;
  void textFieldDidBeginEditing(TextField*) override;
  bool textFieldShouldEndEditing(TextField*) override;
  void textFieldDidEndEditing(TextField*) override;
  bool textFieldShouldReturn(TextField*) override;

  WeakDelegate<SearchBarDelegate> m_delegate;
  TextField* m_field = nullptr;
  Button* m_cancel = nullptr;
  ImageView* m_background = nullptr;
  bool m_noBackground = false;
  bool m_showsCancel = false;
  QColor m_barTint{0xc9, 0xc9, 0xce};
};

}  // namespace zq::ui
