#pragma once
// The screen that names a new own listen collection (create mode) or renames one (edit
// mode): one text field under the bar, "取消" and "完成". "完成" checks the name, sends the
// create or rename request and hands the stored collection to createResult.
#include "platform/ui/TextField.h"
#include "screen/ui/ZQBaseVC.h"

#include <functional>
#include <memory>
#include <optional>

#include "models/ZQBaseModel.h"

namespace zq::ui {
class Label;
}  // namespace zq::ui

namespace zq {

class ZQListenCollection;

class ZQCreateListenCollectionVC : public ZQBaseVC, public ui::TextFieldDelegate {
  Q_OBJECT
 public:
  using CreateResult = std::function<void(const std::shared_ptr<ZQListenCollection>& collection)>;

  static constexpr int kNameMinLength = 2;
  static constexpr int kNameMaxLength = 20;
  static constexpr qsizetype kOwnCollectionsLimit = 20;

  // A refused name: the tip's text and its icon ("" for none).
  struct Refusal {
    QString message;
    QString icon;
    bool operator==(const Refusal&) const = default;
  };

  // Create mode.
  explicit ZQCreateListenCollectionVC(QObject* parent = nullptr);
  // Edit mode for `folder`.
  explicit ZQCreateListenCollectionVC(std::shared_ptr<ZQListenCollection> folder, QObject* parent = nullptr);

  // The checks of "完成" in order, the first that fails deciding: network, empty text,
  // length of the trimmed name (UTF-16 units), an own collection of that name, the number
  // of own collections (create mode only), characters other than 0-9, A-Z, a-z and
  // U+4E00-U+9FA5. `own` is the user's live own collections as the store lists them.
  static std::optional<Refusal> checkName(const QString& text, const ZQList<ZQListenCollection>& own, bool createMode,
                                          bool networkAvailable);
  // True at the first unit of `text` outside 0-9, A-Z, a-z and U+4E00-U+9FA5 (each half of
  // a surrogate pair counts as a unit of its own).
  static bool checkSpecialCharacterInString(const QString& text);

  const std::shared_ptr<ZQListenCollection>& editFolder() const { return m_editFolder; }
  void setEntity(std::shared_ptr<ZQBaseModel> entity) { m_entity = std::move(entity); }
  const std::shared_ptr<ZQBaseModel>& entity() const { return m_entity; }
  void setCreateResult(CreateResult result) { m_createResult = std::move(result); }
  bool isLoading() const { return m_isLoading; }

  // Runs the checks on the field's text and, when they pass, the request.
  void doneClick();
  // Pops the screen, animated.
  void canlcelClick();
  // Types `name` into the field and runs doneClick.
  void createWithName(const QString& name);

  ui::TextField* textField() const { return m_textField; }
  ui::Label* ruleLabel() const { return m_ruleLabel; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  bool textFieldShouldReturn(ui::TextField* field) override;

 private:
  std::shared_ptr<ZQListenCollection> m_editFolder;
  std::shared_ptr<ZQBaseModel> m_entity;
  CreateResult m_createResult;
  ui::TextField* m_textField = nullptr;
  ui::Label* m_ruleLabel = nullptr;
  bool m_isLoading = false;
};

}  // namespace zq
