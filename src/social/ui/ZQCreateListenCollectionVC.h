#pragma once
// The screen that creates a new own listen collection for an item: a name field and a
// "完成" button. A created collection is reported through createResult; leaving the
// screen without one reports nothing.
#include "app/ui/ZQBaseVC.h"

#include <functional>
#include <memory>

namespace zq::ui {
class Button;
class TextField;
}  // namespace zq::ui

namespace zq {

class ZQBaseModel;
class ZQListenCollection;

class ZQCreateListenCollectionVC : public ZQBaseVC {
  Q_OBJECT
 public:
  using CreateResult = std::function<void(const std::shared_ptr<ZQListenCollection>& collection)>;

  explicit ZQCreateListenCollectionVC(QObject* parent = nullptr);

  void setEntity(std::shared_ptr<ZQBaseModel> entity) { m_entity = std::move(entity); }
  const std::shared_ptr<ZQBaseModel>& entity() const { return m_entity; }
  void setCreateResult(CreateResult result) { m_createResult = std::move(result); }

  // Creates a collection named `name` (trimmed; an empty name shows a tip) on the server;
  // the stored collection goes to createResult and the screen pops.
  void createWithName(const QString& name);

  ui::TextField* nameField() const { return m_nameField; }
  ui::Button* doneButton() const { return m_doneButton; }

  void viewDidLoad() override;

 private:
  std::shared_ptr<ZQBaseModel> m_entity;
  CreateResult m_createResult;
  ui::TextField* m_nameField = nullptr;
  ui::Button* m_doneButton = nullptr;
};

}  // namespace zq
