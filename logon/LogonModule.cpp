// logon.dll's exports: the host creates, shows, hides and frees the login
// window through them.
#include "LogonModule.h"

#include "Extensions.h"
#include "InnerList.h"
#include "LogonInterface.h"
#include "SkinCombox.h"
#include "StyleEdit.h"
#include "TipTool.h"

#include <utility>

namespace {

// Every class the frame and its controls register for the library.
const char* const kLibraryClasses[] = {kLoginWndClass, kStyleEditClass, kSkinComboxClass, kInnerListClass,
                                       kTipToolClass};

}  // namespace

CLogonModule& CLogonModule::Instance()
{
    static CLogonModule module;
    return module;
}

CLogonModule::~CLogonModule()
{
    // This runs at process detach. A live frame keeps the library loaded, so
    // only the end of the process gets here with one: its window goes with
    // the process, and no window is ended at detach.
    static_cast<void>(m_pFrame.release());
}

ILoginWndSink* CLogonModule::StartFrame(IUnknownEx* host)
{
    if (m_pFrame == nullptr) {
        ILobbyWndSink* lobby = nullptr;
        if (host != nullptr)
            lobby = static_cast<ILobbyWndSink*>(host->QueryInterface(ILobbyWndSink::kId, INTERFACE_VERSION));
        try {
            m_pFrame = std::make_unique<CLogonFrame>(lobby, *this);
            if (!m_pFrame->CreateFrame()) {
                EndFrame();
                return nullptr;
            }
        } catch (...) {
            EndFrame();
            throw;
        }
        // One more reference on this library, given back in EndFrame.
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(HUB_THIS_MODULE),
                           &m_hSelfReference);
    }
    return static_cast<ILoginWndSink*>(m_pFrame->QueryInterface(ILoginWndSink::kId, INTERFACE_VERSION));
}

CLogonFrame* CLogonModule::WindowFrame() const
{
    return m_pFrame != nullptr && m_pFrame->IsWindow() ? m_pFrame.get() : nullptr;
}

void CLogonModule::EndFrame()
{
    if (m_pFrame != nullptr) {
        // The window first, while the whole object still answers its messages.
        if (m_pFrame->IsWindow()) m_pFrame->DestroyWindow();
        m_pFrame.reset();
    }
    for (const char* name : kLibraryClasses) UnregisterClassA(name, HUB_THIS_MODULE);
    // The host holds the library too while it calls in: this is never the last reference.
    if (m_hSelfReference != nullptr) FreeLibrary(std::exchange(m_hSelfReference, nullptr));
}

void CLogonModule::EndFrame(const CLogonFrame* frame)
{
    if (frame != nullptr && frame == m_pFrame.get()) EndFrame();
}

extern "C" LOGON_API ILoginWndSink* InitLoginWnd(IUnknownEx* host) { return CLogonModule::Instance().StartFrame(host); }

extern "C" LOGON_API int ShowLoginWnd()
{
    if (CLogonFrame* frame = CLogonModule::Instance().WindowFrame()) frame->ShowFrame();
    return 0;
}

extern "C" LOGON_API int HideLoginWnd(int save)
{
    if (CLogonFrame* frame = CLogonModule::Instance().WindowFrame()) frame->HideLoginFrame(save != 0);
    return 0;
}

extern "C" LOGON_API void FreeLoginWnd() { CLogonModule::Instance().EndFrame(); }

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    // The lobby finds the library's templates through the framework.
    if (reason == DLL_PROCESS_ATTACH) return HubRegisterExtension(module);
    // At process end (reserved set) the list goes with the process, and a
    // thread ended meanwhile may still hold its lock.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) HubUnregisterExtension(module);
    return TRUE;
}
