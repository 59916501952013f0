#pragma once
// The model of the all-groups page; after its recommended and hot groups load it posts
// "ZQRefreshGroupListVCNotification" with itself as the object.
#include <QObject>

namespace zq {

inline constexpr const char* kZQRefreshGroupListVCNotification = "ZQRefreshGroupListVCNotification";

class ZQAllListenerGroupVCModel : public QObject {
  Q_OBJECT
 public:
  explicit ZQAllListenerGroupVCModel(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace zq
