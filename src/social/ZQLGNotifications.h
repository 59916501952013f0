#pragma once
// The notices group screens keep each other in step with (default centre, main thread),
// and the user-info keys that carry a post, a post layout or a cell. A record travels in
// the user info as a QVariant of its shared pointer.
#include <QVariant>
#include <QVariantMap>
#include <memory>

#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"

namespace zq {

struct Notification;

// A post row's avatar or name was tapped: {"ZQLGDynamicHeadClickInfoKey": the post}.
inline constexpr const char* kZQLGDynamicHeadClickNotify = "ZQLGDynamicHeadClickNotify";
inline constexpr const char* kZQLGDynamicHeadClickInfoKey = "ZQLGDynamicHeadClickInfoKey";
// A failed post's republish bar was tapped: {"ZQLGRepublishBtnClickInfoKey": the cell}.
inline constexpr const char* kZQLGRepublisBtnClickNotify = "ZQLGRepublisBtnClickNotify";
inline constexpr const char* kZQLGRepublishBtnClickInfoKey = "ZQLGRepublishBtnClickInfoKey";

// The post a notice carries under `key`, or null.
std::shared_ptr<ZQListenerGroupDynamic> lgDynamicOfNotification(const Notification& notification, const char* key);
QVariant lgDynamicVariant(const std::shared_ptr<ZQListenerGroupDynamic>& dynamic);

}  // namespace zq

Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQListenerGroupDynamic>)
Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQListenerGroupDetail>)
Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQLGDynamicEntity>)
