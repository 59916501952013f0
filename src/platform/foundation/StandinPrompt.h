#pragma once
// How a stand-in for an outside service lets the developer decide an outcome by hand.
// In its interactive mode the stand-in puts a question with a few choices to a prompt,
// and the prompt answers with the index of the choice on the main thread. The view layer
// supplies the prompt (a small alert); without one a stand-in answers as scripted.
//
// The texts of the questions are the stand-ins' own and live in
// resources/standin_prompts.json:
//   {"titleFormat": "…%1",
//    "questions": {"<id>": {"title": …, "message": …, "choices": {"<choice id>": label}}},
//    "texts": {"<id>": text}}
#include <QString>
#include <QStringList>
#include <functional>

namespace zq {

class StandinPrompt {
 public:
  struct Question {
    QString title;
    QString message;
    QStringList choices;  // labels, in the order the stand-in asked for them
  };

  virtual ~StandinPrompt() = default;
  // Shows `question`; `answer` receives the index of the choice taken, on the main thread.
  virtual void ask(const Question& question, std::function<void(int choice)> answer) = 0;

  // The question `id` from the resource file with its title put into the title format,
  // and one label per choice id. A missing text falls back to its id (and is reported),
  // so a damaged file never leaves the developer without buttons to press.
  static Question question(const QString& id, const QStringList& choiceIds);
  // A text of the resource file's "texts" section; its id when missing.
  static QString text(const QString& id);
};

}  // namespace zq
