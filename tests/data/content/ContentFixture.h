// What the content tests share: where the shipped files are, the table of
// sample programs and projects, and the checks of Logo text that apply to
// both.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace vidoka::content::test {

inline const QString kData = QStringLiteral(VIDOKA_SOURCE_DIR "/data/");
inline const QString kStage = QStringLiteral(VIDOKA_STAGE_DIR "/");

enum class TLanguage { Hungarian, English };

// A sample program and the command lines its header tells the pupil to
// type.
struct TSample {
  const char* File;
  TLanguage Language;
  std::vector<const char*> Lines;  // UTF-8
};

// A sample project and the language of its Logo texts.
struct TProjectCase {
  const char* File;
  TLanguage Language;
};

inline const std::vector<TSample>& Samples() {
  static const std::vector<TSample> samples = {
      {"CLOCK.LGO", TLanguage::English, {"CLOCK"}},
      {"COLOURS.LGO", TLanguage::English, {"RAINBOW", "COLOURWHEEL"}},
      {"CSIGA.LGO", TLanguage::Hungarian, {"SPIRÁL 121"}},
      {"CSILLAG.LGO", TLanguage::Hungarian, {"CSILLAG 120", "ÉJSZAKA"}},
      {"FA.LGO", TLanguage::Hungarian, {"FÁTÜLTET 0"}},
      {"HOPEHELY.LGO", TLanguage::Hungarian, {"HÓPEHELY"}},
      {"ORA.LGO", TLanguage::Hungarian, {"ÓRA"}},
      {"POLYGONS.LGO", TLanguage::English, {"POLYGON 5 100", "ROSETTE 6"}},
      {"SNOWFLAKE.LGO", TLanguage::English, {"SNOWFLAKE"}},
      {"SOKSZOG.LGO", TLanguage::Hungarian, {"SOKSZÖG 5 100", "VIRÁGMINTA 6"}},
      {"SPIRALS.LGO", TLanguage::English, {"SPIRAL 144"}},
      {"STARS.LGO", TLanguage::English, {"STAR 120", "NIGHT"}},
      {"SZIVARVANY.LGO", TLanguage::Hungarian, {"SZIVÁRVÁNY", "SZÍNKERÉK"}},
      {"TEKNOCOK.LGO", TLanguage::Hungarian, {"TÁNC"}},
      {"TREE.LGO", TLanguage::English, {"PLANTTREE 0"}},
      {"TURTLES.LGO", TLanguage::English, {"DANCE"}},
  };
  return samples;
}

inline const std::vector<TProjectCase>& Projects() {
  static const std::vector<TProjectCase> projects = {
      {"akvarium.lgx", TLanguage::Hungarian}, {"dogwalk.lgx", TLanguage::English},
      {"garden.lgx", TLanguage::English},     {"kutyaseta.lgx", TLanguage::Hungarian},
      {"space.lgx", TLanguage::English},
  };
  return projects;
}

// The files of a data folder whose names match the pattern, sorted.
inline QStringList FilesOf(const QString& folder, const QString& pattern) {
  return QDir(kData + folder).entryList({pattern}, QDir::Files, QDir::Name);
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A list for a failure message.
inline std::string Listed(const QStringList& list) { return list.join(QStringLiteral(", ")).toStdString(); }

// Every keyword of a Logo text (code page 1250) in the spelling of the
// text's language, wherever that language has one. Returns the keywords
// that are not, as "WORD" UTF-8 texts.
QStringList ForeignKeywords(const std::string& text, TLanguage language);

// The words of a Logo text in command position that the program `program`
// does not define and that are not turtle names in `names` (upper case).
QStringList UndefinedWords(const std::string& text, const std::string& program, const QStringList& names = {});

}  // namespace vidoka::content::test
