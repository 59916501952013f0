#pragma once
// The checks every comment composer runs on a text before it is sent, and the cut of a
// text that grew past its limit. Lengths count UTF-16 units, as the service counts them.
// Each check answers the message to show, or nothing when the text passes.
#include <QString>
#include <optional>

namespace zq {

// The longest comment the service takes.
inline constexpr int kCommentMaxLength = 168;

// "目前暂不支持表情字符，请重新输入" when the text holds an emoji.
std::optional<QString> checkComment(const QString& text);
// "评论不能为空" for an empty text, "至少输入两个字" for one unit.
std::optional<QString> validateComment(const QString& text);
// "输入字数超过限制" above 168 units (168 itself passes).
std::optional<QString> validateCommentLength(const QString& text);

// `text` cut to at most `limit` units at the last user-perceived character boundary at
// or below the limit, so that no surrogate pair or combined sequence is split. A text
// within the limit comes back unchanged; a limit below 0 counts as 0.
QString commentTextCutToLimit(const QString& text, int limit);

}  // namespace zq
