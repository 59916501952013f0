#pragma once
// What the points page's benchmarks share: the replies of its two lists, and the task
// list's rows painted straight with QPainter (the floor of the list and of the page that
// holds it).
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/TextMetrics.h"

namespace zq::bench {

constexpr double kScale = 2;

// The reply the service sends for the task list.
inline QByteArray taskListReply() {
  struct Mission {
    qint64 id, state, publishType, point;
    const char *name, *desc, *words;
  };
  const struct {
    const char* group;
    std::vector<Mission> missions;
  } groups[] = {
      {"每日任务",
       {{1, 0, 47, 5, "每日签到", "连续签到七天可得额外奖励", "签到"},
        {2, 1, 43, 10, "浏览活动页面", "在活动页面停留五秒以上", "领取"},
        {3, 2, -1, 20, "收听三十分钟", "当天累计收听满三十分钟", "已完成"}}},
      {"新手任务",
       {{4, 0, 39, 30, "完善个人资料", "填写昵称、头像和简介", "去完善"},
        {5, 0, -1, 50, "首次充值", "充值任意金额即可获得", "未完成"},
        {6, 0, 41, 20, "绑定社交账号", "绑定后可用社交账号登录", "去绑定"}}},
      {"其他任务",
       {{7, 2, -1, 100, "邀请好友", "好友注册并收听后获得", "已完成"},
        {8, 0, 43, 5, "看一看", "每天浏览推荐内容", "去看看"}}},
  };
  QJsonArray list;
  for (const auto& g : groups) {
    QJsonArray sub;
    for (const Mission& m : g.missions) {
      sub.append(QJsonObject{{"id", m.id}, {"type", 1}, {"state", m.state}, {"publishType", m.publishType},
                             {"point", m.point}, {"name", QString::fromUtf8(m.name)},
                             {"desc", QString::fromUtf8(m.desc)}, {"showWords", QString::fromUtf8(m.words)},
                             {"helpUrl", "https://example.com/help"}});
    }
    list.append(QJsonObject{{"typeName", QString::fromUtf8(g.group)}, {"subList", sub}});
  }
  return QJsonDocument(QJsonObject{{"code", 0}, {"list", list}}).toJson(QJsonDocument::Compact);
}

inline const QByteArray& reply() {
  static const QByteArray bytes = taskListReply();
  return bytes;
}

inline QByteArray exchangeListReply() {
  const struct {
    const char* group;
    std::vector<std::pair<const char*, qint64>> items;
  } groups[] = {
      {"听书券", {{"5元听书券", 500}, {"10元听书券", 1000}, {"20元听书券", 2000}}},
      {"会员", {{"一天会员体验", 300}, {"七天会员", 1800}, {"三十天会员", 6000}}},
  };
  QJsonArray list;
  qint64 id = 1;
  for (const auto& g : groups) {
    QJsonArray sub;
    for (const auto& [name, point] : g.items) {
      sub.append(QJsonObject{{"id", id++}, {"point", point}, {"cover", ""}, {"name", QString::fromUtf8(name)},
                             {"helpUrl", "https://example.com/help"}});
    }
    list.append(QJsonObject{{"typeName", QString::fromUtf8(g.group)}, {"subList", sub}});
  }
  return QJsonDocument(QJsonObject{{"code", 0}, {"list", list}}).toJson(QJsonDocument::Compact);
}

inline const QByteArray& exchangeReply() {
  static const QByteArray bytes = exchangeListReply();
  return bytes;
}

// The task list's rows from `top` down to `h`, `w` wide: the grey group bands with their
// names, the white rows with name, reward, description and the orange button or the state
// text, and the hairlines.
class TaskRowsFloor {
 public:
  void paint(QPainter& p, const QJsonArray& groups, double top, double w, double h) const {
    const QFontMetricsF title(m_title, p.device()), reward(m_small, p.device()), button(m_button, p.device());
    const double room = w - 2 * 15 - 90 - 6;
    double y = top;
    for (const QJsonValue& g : groups) {
      const QJsonObject group = g.toObject();
      if (y >= h) break;
      // The group's band: its name 10 above the band's bottom.
      p.setFont(m_header);
      p.setPen(QColor(135, 135, 135));
      p.drawText(QRectF(15, y + 43 - 23, w - 30, 13), Qt::AlignLeft | Qt::AlignVCenter, group.value("typeName").toString());
      y += 43;
      for (const QJsonValue& v : group.value("subList").toArray()) {
        if (y >= h) break;
        const QJsonObject m = v.toObject();
        const qint64 state = m.value("state").toInteger(), publish = m.value("publishType").toInteger();
        p.fillRect(QRectF(0, y, w, 64), Qt::white);
        const QString name = m.value("name").toString(), points = QStringLiteral("积分+%1").arg(m.value("point").toInteger());
        const double rewardW = std::min(room / 2, reward.horizontalAdvance(points) + 1);
        const double titleW = std::min(room - rewardW - 6, title.horizontalAdvance(name) + 1);
        p.setFont(m_title);
        p.setPen(QColor(31, 31, 31));
        p.drawText(QRectF(15, y + 13, titleW, 18), Qt::AlignLeft | Qt::AlignVCenter, name);
        p.setFont(m_small);
        p.setPen(QColor(243, 156, 17));
        p.drawText(QRectF(15 + titleW + 6, y + 15, rewardW, 15), Qt::AlignLeft | Qt::AlignVCenter, points);
        p.setPen(QColor(135, 135, 135));
        p.drawText(QRectF(15, y + 37, room, 15), Qt::AlignLeft | Qt::AlignVCenter, m.value("desc").toString());
        const QString words = m.value("showWords").toString();
        const QRectF slot(w - 15 - 90, y + (64 - 28) / 2, 90, 28);
        if ((state == 1 || publish != -1) && state != 2) {
          // The orange button, as wide as its title and 20 more, 64 at least.
          const double bw = std::clamp(button.horizontalAdvance(words) + 20, 64.0, 90.0);
          const QRectF face(slot.right() - bw, slot.top(), bw, slot.height());
          QPainterPath rounded;
          rounded.addRoundedRect(face, 4, 4);
          p.fillPath(rounded, QColor(243, 156, 17));
          p.setFont(m_button);
          p.setPen(Qt::white);
          p.drawText(face, Qt::AlignCenter, words);
        } else {
          p.setFont(m_button);
          p.setPen(state == 0 ? QColor(243, 156, 17) : QColor(171, 171, 171));
          p.drawText(QRectF(w - 15 - 90, y + (64 - 16) / 2, 90, 16), Qt::AlignRight | Qt::AlignVCenter, words);
        }
        p.fillRect(QRectF(15, y + 64 - 1 / kScale, w - 15, 1 / kScale), QColor(228, 228, 234));
        y += 64;
      }
    }
  }

 private:
  const QFont m_title = ui::TextMetrics::shared().font(15), m_small = ui::TextMetrics::shared().font(12),
              m_button = ui::TextMetrics::shared().font(13), m_header = ui::TextMetrics::shared().font(13);
};

// The check of the page's first show: empty when both sides drew the same frame.
QString checkStandingPage();

}  // namespace zq::bench
