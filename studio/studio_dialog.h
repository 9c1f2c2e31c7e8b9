#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "studio/studio_fields.h"
#include "studio/studio_run.h"
#include "studio/studio_template.h"
#include "studio/studio_texts.h"
#include "studio/system_fonts.h"

namespace drelvo::studio {

/// A font the font list offers, with the faces the face list then offers.
struct FontChoice {
    std::string label;  ///< UTF-8
    std::vector<SystemFont> faces;
};

/// Drelvo Studio's window: a text, a font, a layout and an output's options in controls, and
/// what drelvo-cli would make of them beside, made again a moment after each change.
class CStudioDlg : private StudioTemplate, public platform::CDialog {
  public:
    /// A window in the words of `texts` that starts from `fields`, offering `systemFonts`.
    CStudioDlg(const StudioTexts& texts, StudioFields fields, std::vector<SystemFont> systemFonts);
    ~CStudioDlg() override;

    /// What the controls hold now.
    StudioFields ReadFields();
    /// What the controls held when the window last ran or closed.
    const StudioFields& Fields() const { return m_fields; }
    /// What the window shows: the last run's.
    const StudioOutcome& Outcome() const { return *m_outcome; }
    /// Runs what the controls ask for now and shows it, as the timer does after a change.
    void RunNow();
    /// Whether a change waits for its run.
    bool RunPending() const { return m_runPending; }

  protected:
    const platform::MessageMap* GetMessageMap() const override;
    void DoDataExchange(platform::CDataExchange* pDX) override;
    platform::BOOL OnInitDialog() override;
    void OnDrawItem(int id, platform::CDrawItem& item) override;
    void OnTimer(platform::UINT id) override;
    void OnDropFiles(const std::vector<std::string>& paths) override;

    /// The file the user chooses; tests answer in the user's place.
    virtual std::optional<std::string> ChooseFileToOpen(
        std::string_view title, const std::vector<platform::FileFilter>& filters);
    virtual std::optional<std::string> ChooseFileToSave(
        std::string_view title, const std::vector<platform::FileFilter>& filters,
        std::string_view suggestedName);

    void OnChange();
    void OnTextChange();
    void OnFontChange();
    void OnOpenText();
    void OnFontFile();
    void OnProblemSelected();
    void OnGlyphSelected();
    void OnCopy();
    void OnSave();
    void OnCopyCommand();
    void OnClose();

  private:
    void OpenTextFile(const std::string& path);
    void OpenFontFile(const std::string& path);
    void FillLists();
    void ShowFields();
    void FillFaces(int selectedFace);
    void ShowOutcome();
    void DrawScreen(platform::CDrawItem& item);
    void DrawGlyphSheet(platform::CDrawItem& item);
    void Say(std::string_view utf8);
    std::string Words(std::string_view pattern, std::string_view value) const;

    const StudioTexts& m_texts;
    StudioFields m_fields;
    std::vector<FontChoice> m_fonts;
    std::unique_ptr<StudioOutcome> m_outcome;
    std::vector<int> m_problemLines;    ///< the text line each problem points at; 0 for none
    std::vector<int> m_problemColumns;  ///< and its column
    std::size_t m_sheetFirst = 0;       ///< the first glyph the glyph sheet draws
    std::string m_forgottenFont;  ///< a remembered font that could not be read, until it is said
    bool m_runPending = false;
    bool m_showingFields = false;  ///< the program, not the user, is changing the controls

    platform::CComboBox m_fontList, m_faceList, m_layoutList, m_bytesList, m_bitOrderList,
        m_codesList, m_formatList, m_storageList;
    platform::CListBox m_problemList, m_glyphList;
    int m_negative = 0, m_skipAscii = 0, m_unique = 0, m_sort = 0, m_skipMissing = 0, m_preview = 0;

    static const platform::MessageMapEntry messageEntries[];
    static const platform::MessageMap messageMap;
};

}  // namespace drelvo::studio
