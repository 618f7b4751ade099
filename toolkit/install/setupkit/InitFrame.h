#pragma once
// The installer's wizard: a skinned popup of four pages (licence, options
// and folder, copying, finish) with windowless buttons and check boxes, the
// licence view, the folder box and the worker that unpacks the payload.

#include "FinishingSteps.h"
#include "GUIControl.h"
#include "GUIStatic.h"
#include "InstallSteps.h"
#include "LicenceView.h"
#include "PngButton.h"
#include "Resolving.h"
#include "SkinCheck.h"
#include "SkinImage.h"
#include "SkinProgress.h"
#include "StyleEdit.h"
#include "WizardLayout.h"
#include "Wnd.h"

#include <string>

class CInitFrame : public CWnd {
public:
    static constexpr UINT kPayloadId = 112;
    static constexpr DWORD kItemPauseMs = 13;

    CInitFrame();
    ~CInitFrame() override;

    // Creates the wizard over the desktop window.
    bool CreateInitFrame();

    // Appends "<text>#<last error>#line:<place>" to initial.log beside the
    // installer; a log that cannot be opened is skipped.
    static void WriteInstallLog(const std::string& text, int place);

    int CurrentPage() const { return m_nPage; }
    tagInstallBoxes Boxes() const;
    // For the scenes: the state of the copying page.
    void ShowPageForScene(int page, float progress, unsigned slideCounter);

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;

private:
    void LoadImages();
    void CreateControls();
    void ShowPage(int page);
    void Draw(HDC dc, const RECT& client, const RECT& area);
    void DrawSteps(HDC dc);
    void DrawSlide(HDC dc);
    INT_PTR Ask(UINT messageId);

    void OnAccept();
    void OnBack();
    void OnBrowse();
    void OnInstall();
    void OnCloseRequest();
    void OnResolveFinish();
    void OnFinish();
    std::string InstallFolder() const;
    std::string GetProductVersion() const;
    tagUninstallEntry UninstallEntry() const;

    CWebBrowse m_LicenceView;
    GUI::CSkinImage m_LicenceBackground;
    GUI::CSkinImage m_Background;
    GUI::CSkinImage m_Steps;
    GUI::CSkinImage m_StepMarker;
    GUI::CSkinImage m_FolderFrame;
    GUI::CSkinImage m_Slides[3];
    GUI::CGUIStatic m_FolderPrompt;
    GUI::CSkinCheck m_DesktopCheck;
    GUI::CSkinCheck m_QuickLaunchCheck;
    GUI::CSkinCheck m_StartMenuCheck;
    GUI::CSkinCheck m_StartLobbyCheck;
    GUI::CSkinCheck m_VisitPortalCheck;
    CStyleEdit m_FolderEdit;
    GUI::CSkinProgress m_Progress;
    CResolving m_Resolving;
    GUI::CPngButton m_CloseButton;
    GUI::CPngButton m_CancelButton;
    GUI::CPngButton m_BackButton;
    GUI::CPngButton m_InstallButton;
    GUI::CPngButton m_FinishButton;
    GUI::CPngButton m_AcceptButton;
    GUI::CPngButton m_BrowseButton;
    GUI::CGUIControl m_Controls;
    HFONT m_hControlFont = nullptr;
    HFONT m_hLicenceFont = nullptr;
    HCURSOR m_hArrow = nullptr;
    tagSlideShow m_SlideShow;
    int m_nPage = kPageLicence;
    bool m_bFinishing = false;
};
