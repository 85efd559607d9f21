/*
 * Parses and builds step lines, and keeps them in an ordered StepList with two case-folded
 * lookups, one by whole text and one by body, that Add uses to merge duplicate steps. Every text
 * entering the list passes through OneLine. Insert and Replace rebuild both lookups so the stored
 * indices stay valid; Add updates them for the step it appends or changes.
 */
#include "install/Steps.h"

#include "install/Script.h"

namespace vidoka::install {
namespace {

// Position of the "->" that starts the condition: the last one outside
// quotes, or -1.
qsizetype ArrowAt(const QString& step) {
  // Each double quote toggles the state, so a doubled quote inside a field toggles twice and
  // changes nothing. The last arrow outside quotes wins: in COPY|"a->b"|"c"|5->m1 only the final
  // "->" counts.
  qsizetype arrow = -1;
  bool quoted = false;
  for (qsizetype i = 0; i < step.size(); ++i) {
    if (step[i] == u'"') {
      quoted = !quoted;
    } else if (!quoted && step[i] == u'-' && i + 1 < step.size() && step[i + 1] == u'>') {
      arrow = i;
    }
  }
  return arrow;
}

// A step is one line of the step list and of the uninstall log: line
// breaks (from texts with "|", or from names that hold them) become blanks.
QString OneLine(const QString& step) {
  // Answers the text unchanged when there is nothing to replace; a "\r\n" pair becomes two blanks.
  if (!step.contains(u'\r') && !step.contains(u'\n')) return step;
  QString line = step;
  line.replace(u'\r', u' ').replace(u'\n', u' ');
  return line;
}

}  // namespace

qint64 StepFields::Weight() const {
  bool ok = false;
  // An empty field list or a last field that is not a number counts 1; COPY|"a"|"b"|2048 weighs
  // 2048, and a last field of "0" weighs 0.
  const qint64 weight = fields.isEmpty() ? 1 : fields.back().trimmed().toLongLong(&ok);
  return ok ? weight : 1;
}

QString StepBody(const QString& step) {
  const qsizetype arrow = ArrowAt(step);
  return arrow < 0 ? step : step.left(arrow);
}

StepFields ParseStep(const QString& step) {
  StepFields parsed;
  const qsizetype arrow = ArrowAt(step);
  const QString body = arrow < 0 ? step : step.left(arrow);
  // mid(arrow + 2) skips the two characters of "->".
  if (arrow >= 0) parsed.modules = ConditionModules(step.mid(arrow + 2));
  QStringList fields = SplitFields(body);
  // The command is upper-cased and taken off the list, so Field(0) is the first field after it.
  parsed.command = fields.isEmpty() ? QString() : fields.takeFirst().toUpper();
  parsed.fields = fields;
  return parsed;
}

QString MakeStep(const QString& command, const QStringList& fields) {
  QString step = command;
  for (const QString& field : fields) step += u'|' + QuoteField(field);
  return step;
}

QString MakeCopyStep(const QString& command, const QString& source, const QString& destination,
                     qint64 size) {
  // Doubles every embedded double quote and always wraps the text in quotes.
  auto quoted = [](QString text) { return u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"'; };
  return QStringLiteral("%1|%2|%3|%4").arg(command, quoted(source), quoted(destination)).arg(size);
}

// A step without a condition is dropped when an equal text (case-folded) exists. A conditioned
// step is merged into the first step with the same body: COPY|"a"|"b"|5->m1 followed by the same
// body with {m1, m2} becomes ...->m1,m2.
void StepList::Add(const QString& text, const QStringList& modules) {
  const QString step = OneLine(text);
  if (modules.isEmpty()) {
    if (byText_.contains(step.toCaseFolded())) return;
    steps_.push_back(Step{step, {}, true});
    Index();
    return;
  }
  const QString body = StepBody(step);
  const auto found = byBody_.constFind(body.toCaseFolded());
  if (found != byBody_.constEnd()) {
    Step& existing = steps_[static_cast<size_t>(*found)];
    const qsizetype arrow = ArrowAt(existing.text);
    if (arrow < 0) return;  // needed by every selection already
    QStringList present = ConditionModules(existing.text.mid(arrow + 2));
    QString text = existing.text;
    for (const QString& id : modules) {
      if (present.contains(id, Qt::CaseInsensitive)) continue;
      present << id;
      // A comma goes in only when something already follows "->".
      text += (text.size() > arrow + 2 ? QStringLiteral(",") : QString()) + id;
    }
    // Only byText_ needs updating, because the body and so byBody_ stay the same.
    if (text != existing.text) {
      byText_.remove(existing.text.toCaseFolded());
      existing.text = text;
      byText_.insert(text.toCaseFolded(), *found);
    }
    return;
  }
  steps_.push_back(Step{body + QStringLiteral("->") + modules.join(u','), {}, true});
  Index();
}

void StepList::Insert(qsizetype index, const QString& step) {
  // The full reindex is needed because every later step's index moves up by one.
  steps_.insert(steps_.begin() + index, Step{OneLine(step), {}, true});
  Reindex();
}

void StepList::Replace(qsizetype index, const QString& step) {
  steps_[static_cast<size_t>(index)].text = OneLine(step);
  Reindex();
}

void StepList::Reindex() {
  // From the back, so that the first step of each text and body is the one
  // remembered.
  byBody_.clear();
  byText_.clear();
  // QHash::insert replaces an earlier value, so after this backward pass each key holds its lowest
  // index.
  for (qsizetype i = size() - 1; i >= 0; --i) {
    const QString& text = steps_[static_cast<size_t>(i)].text;
    byText_.insert(text.toCaseFolded(), i);
    byBody_.insert(StepBody(text).toCaseFolded(), i);
  }
}

// Indexes only the step just appended; a key already present keeps its earlier index, the same
// first-step rule as Reindex without a full rebuild.
void StepList::Index() {
  const qsizetype i = size() - 1;
  const QString& text = steps_.back().text;
  if (!byText_.contains(text.toCaseFolded())) byText_.insert(text.toCaseFolded(), i);
  const QString body = StepBody(text).toCaseFolded();
  if (!byBody_.contains(body)) byBody_.insert(body, i);
}

void StepList::Clear() {
  steps_.clear();
  byBody_.clear();
  byText_.clear();
}

QStringList StepList::Texts() const {
  QStringList texts;
  for (const Step& step : steps_) texts << step.text;
  return texts;
}

qint64 StepList::PlannedWeight() const {
  qint64 total = 0;
  // Parses each step anew; conditioned steps count whether or not they will later be skipped.
  for (const Step& step : steps_) total += ParseStep(step.text).Weight();
  return total;
}

}  // namespace vidoka::install
