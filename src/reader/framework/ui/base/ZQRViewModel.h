#pragma once
// The base of the reader's view models: made with the reader's services and a parameter
// dictionary, it reads its title from "viewModelTitle" (a null value, the dictionary's
// stand-in for "no value", reads as no title) and says whether its screen hides the
// bottom bar when pushed.
#include <QObject>
#include <QVariantMap>

namespace zq {

class ZQRViewModelServicesImpl;

inline const QString kZQRViewModelTitleKey = QStringLiteral("viewModelTitle");
inline const QString kZQRDataIdKey = QStringLiteral("dataId");
inline const QString kZQRViewModelTypeKey = QStringLiteral("viewModelType");

class ZQRViewModel : public QObject {
  Q_OBJECT
 public:
  explicit ZQRViewModel(ZQRViewModelServicesImpl* services, const QVariantMap& params = {}, QObject* parent = nullptr)
      : QObject(parent), m_services(services), m_params(params) {
    const QVariant title = params.value(kZQRViewModelTitleKey);
    if (title.isValid() && !title.isNull()) m_title = title.toString();
  }

  ZQRViewModelServicesImpl* services() const { return m_services; }
  const QVariantMap& params() const { return m_params; }
  QString title() const { return m_title; }
  bool shouldHideBottomBarWhenPush() const { return m_shouldHideBottomBarWhenPush; }
  void setShouldHideBottomBarWhenPush(bool hide) { m_shouldHideBottomBarWhenPush = hide; }

 protected:
  // A model whose title is fixed sets it itself, leaving the parameters as given.
  void setTitle(const QString& title) { m_title = title; }

 private:
  ZQRViewModelServicesImpl* m_services = nullptr;
  QVariantMap m_params;
  QString m_title;
  bool m_shouldHideBottomBarWhenPush = true;
};

}  // namespace zq
