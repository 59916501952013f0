/*
 * Each check answers on its own and none calls another, so a composer has to run all three before
 * it sends.
 */
#include "social/Comment.h"

#include "base/Emoji.h"
#include "platform/ui/TextLimit.h"

namespace zq {

std::optional<QString> checkComment(const QString& text) {
  if (stringContainsEmoji(text)) return QStringLiteral("目前暂不支持表情字符，请重新输入");
  return std::nullopt;
}

std::optional<QString> validateComment(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("评论不能为空");
  // A lone emoji of two UTF-16 units passes here; refusing emoji is the job of checkComment.
  if (text.size() == 1) return QStringLiteral("至少输入两个字");
  return std::nullopt;
}

std::optional<QString> validateCommentLength(const QString& text) {
  if (text.size() > kCommentMaxLength) return QStringLiteral("输入字数超过限制");
  return std::nullopt;
}

QString commentTextCutToLimit(const QString& text, int limit) {
  if (limit <= 0) return QString();
  return ui::fittingReplacement(0, 0, text, limit);
}

}  // namespace zq
