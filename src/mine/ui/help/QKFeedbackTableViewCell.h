#pragma once
// The feedback conversation's two bubble rows: a staff reply on the left (black on the
// left bubble, shown whole) and the user's own message on the right (white on the right
// bubble, shown up to the appended information block), each under its time.
#include "platform/ui/TableViewCell.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

// The text a record shows and measures: its content up to the first "©" (all of it when
// there is none).
QString feedbackDisplayText(const QString& content);
// The size of `text` in the conversation's font, wrapped at word boundaries within 226.
QSizeF feedbackTextSize(const QString& text);

class QKFeedbackTableViewCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kTextWidth = 226;
  static constexpr double kTextFontSize = style::kSubheadFontSize;

  ui::Label* timestampLabel() const { return m_timestamp; }
  ui::Label* messageLabel() const { return m_message; }
  ui::ImageView* messageBackgroundView() const { return m_bubble; }
  bool isReply() const { return m_left; }
  // The text shown and the time above it.
  void setMessage(const QString& text, const QString& datetime);

  void layoutSubviews() override;

 protected:
  QKFeedbackTableViewCell(bool left, const QString& reuseIdentifier, QObject* parent);

 private:
  bool m_left = false;
  ui::Label* m_timestamp = nullptr;
  ui::Label* m_message = nullptr;
  ui::ImageView* m_bubble = nullptr;
};

class QKFeedbackTableViewCellLeft : public QKFeedbackTableViewCell {
 public:
  explicit QKFeedbackTableViewCellLeft(const QString& reuseIdentifier, QObject* parent = nullptr)
      : QKFeedbackTableViewCell(true, reuseIdentifier, parent) {}
};

class QKFeedbackTableViewCellRight : public QKFeedbackTableViewCell {
 public:
  explicit QKFeedbackTableViewCellRight(const QString& reuseIdentifier, QObject* parent = nullptr)
      : QKFeedbackTableViewCell(false, reuseIdentifier, parent) {}
};

}  // namespace zq
