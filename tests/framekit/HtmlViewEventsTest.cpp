// The framework's HTML view passes its control's navigation events
// (DWebBrowserEvents2: NavigateComplete2 and NavigateError) to the listeners
// connected to it, and to none once disconnected or once the control is
// gone. The events are played into the connections the control holds.
#include "HtmlView.h"

#include <exdisp.h>
#include <exdispid.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Turns each event into one line of text, "complete <url>" or "error <url> <status>", and keeps
// the view it came with. onEvent, when set, runs after the line is stored, so a listener that
// disconnects itself from there still has the triggering event recorded.
class CRecordingListener : public IHtmlViewEvents {
public:
    void OnNavigateComplete2(CHtmlView* view, const char* url) override
    {
        events.push_back(std::string("complete ") + url);
        seen = view;
        if (onEvent) onEvent();
    }
    void OnNavigateError(CHtmlView* view, const char* url, bool hasStatus, long status) override
    {
        std::string event = "error ";
        event += url;
        // A missing status prints as "-". A present one prints as a signed long, so a status set
        // from 0x800C0005 reads 2148270085 - 4294967296 = -2146697211.
        event += hasStatus ? " " + std::to_string(status) : std::string(" -");
        events.push_back(event);
        seen = view;
        if (onEvent) onEvent();
    }

    std::vector<std::string> events;
    CHtmlView* seen = nullptr;
    std::function<void()> onEvent;
};

// A VARIANT argument that clears what it holds.
struct Argument {
    // VariantInit marks the value VT_EMPTY, so an Argument that is never filled passes as an empty
    // argument. VariantClear in the destructor frees what the value owns, such as a BSTR.
    Argument() { VariantInit(&value); }
    ~Argument() { VariantClear(&value); }
    VARIANT value;
};

class HtmlViewEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        // OLE is started before the view creates its control, and TearDown shuts it down last,
        // after both windows are destroyed.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(CWnd::RegisterWndClass("HtmlViewEventsParent"));
        ASSERT_TRUE(m_parent.CreateEx(0, "HtmlViewEventsParent", "", WS_POPUP, 0, 0, 300, 200, nullptr));
        ASSERT_TRUE(m_view.Create(m_parent.m_hWnd, {0, 0, 200, 100}, 1));
        // A skip still runs TearDown, which destroys the windows made above.
        if (!m_view.HasBrowser()) GTEST_SKIP() << "no browser control on this machine";
    }
    void TearDown() override
    {
        m_view.DestroyWindow();
        m_parent.DestroyWindow();
        OleUninitialize();
    }

    // The event objects the control holds, in its order.
    std::vector<CComRef<IDispatch>> Connections()
    {
        // Any failed step returns the list as it stands, which is empty when the control offers no
        // DWebBrowserEvents2 connection point.
        std::vector<CComRef<IDispatch>> sinks;
        CComRef<IWebBrowser2> browser = CComRef<IWebBrowser2>::Share(m_view.GetBrowser());
        auto container = browser.Query<IConnectionPointContainer>(IID_IConnectionPointContainer);
        CComRef<IConnectionPoint> point;
        CComRef<IEnumConnections> connections;
        if (!container || FAILED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Receive())) ||
            FAILED(point->EnumConnections(connections.Receive())) || !connections)
            return sinks;
        CONNECTDATA data{};
        // The walk ends when Next returns anything but S_OK or hands back no object.
        while (connections->Next(1, &data, nullptr) == S_OK && data.pUnk != nullptr) {
            // The enumeration's own reference is left alone: Wine's control
            // adds none, so releasing it would take the control's.
            CComRef<IDispatch> sink;
            // QueryInterface adds the reference that the CComRef holds. Each returned sink
            // therefore stays alive after the control lets it go, which the later tests rely on.
            data.pUnk->QueryInterface(IID_IDispatch, sink.ReceiveVoid());
            sinks.push_back(sink);
        }
        return sinks;
    }

    // Arguments last first, as the control passes them; the address by
    // reference to a VARIANT.
    static void Fire(IDispatch* sink, DISPID id, std::vector<VARIANT*> lastFirst)
    {
        // The VARIANTs are copied bit for bit, not with VariantCopy, so args owns nothing. The
        // Argument objects behind the pointers keep ownership and must outlive the call.
        std::vector<VARIANT> args;
        for (VARIANT* arg : lastFirst) args.push_back(*arg);
        // There are no named arguments, so cArgs alone gives the number of positional ones, and
        // rgvarg[0] is the last of them.
        DISPPARAMS params{args.data(), nullptr, UINT(args.size()), 0};
        // The HRESULT is ignored; each test judges delivery only by what its listeners recorded.
        sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
    static void Complete(IDispatch* sink, const wchar_t* url)
    {
        Argument address, byRef, frame;
        address.value.vt = VT_BSTR;
        address.value.bstrVal = SysAllocString(url);
        byRef.value.vt = VT_BYREF | VT_VARIANT;
        byRef.value.pvarVal = &address.value;
        // NavigateComplete2 takes the dispatch first and the address second. The address therefore
        // comes first here, and the unfilled frame stands in the dispatch's place.
        Fire(sink, DISPID_NAVIGATECOMPLETE2, {&byRef.value, &frame.value});
        byRef.value.vt = VT_EMPTY;  // borrowed, not owned
    }
    static void Error(IDispatch* sink, const wchar_t* url, VARIANT* status)
    {
        Argument address, byRef, frame, dispatch, cancel;
        address.value.vt = VT_BSTR;
        address.value.bstrVal = SysAllocString(url);
        byRef.value.vt = VT_BYREF | VT_VARIANT;
        byRef.value.pvarVal = &address.value;
        Argument statusRef;
        statusRef.value.vt = VT_BYREF | VT_VARIANT;
        statusRef.value.pvarVal = status;
        VARIANT_BOOL cancelled = VARIANT_FALSE;
        cancel.value.vt = VT_BYREF | VT_BOOL;
        cancel.value.pboolVal = &cancelled;
        // There are five arguments, last first: the cancel flag, the status, the target frame, the
        // address and the dispatch. cancelled lives in this stack frame, so its pointer stays
        // valid through Invoke.
        Fire(sink, DISPID_NAVIGATEERROR, {&cancel.value, &statusRef.value, &frame.value, &byRef.value, &dispatch.value});
        // Each by-reference wrapper only points at a value held elsewhere, so its type is reset
        // before the destructors call VariantClear. address still frees its own BSTR.
        byRef.value.vt = statusRef.value.vt = cancel.value.vt = VT_EMPTY;
    }

    CWnd m_parent;
    CHtmlView m_view;
};

TEST_F(HtmlViewEvents, EventsReachTheListenerWithTheirArguments)
{
    // Connections the control already holds are counted first, so the new one is found as the
    // single extra entry at the end.
    const size_t before = Connections().size();
    CRecordingListener listener;
    // A null listener connects nothing and yields cookie 0, the same value the tests expect once
    // the control is gone.
    EXPECT_EQ(m_view.ConnectEvents(nullptr), 0u);
    ASSERT_NE(m_view.ConnectEvents(&listener), 0u);
    std::vector<CComRef<IDispatch>> sinks = Connections();
    ASSERT_EQ(sinks.size(), before + 1);
    IDispatch* sink = sinks.back().Get();

    Complete(sink, L"http://portal.test/用户");
    Argument status;
    status.value.vt = VT_I4;
    status.value.lVal = 404;
    Error(sink, L"http://portal.test/a", &status.value);
    status.value.lVal = long(0x800C0005);
    Error(sink, L"http://portal.test/b", &status.value);
    // With the status emptied, the listener gets hasStatus false, which gives the "-" in the
    // fourth line.
    status.value.vt = VT_EMPTY;
    Error(sink, L"http://portal.test/c", &status.value);
    // Too few arguments and other events reach nobody.
    Argument only;
    // NavigateError needs five arguments and NavigateComplete2 needs two, and DocumentComplete is
    // not passed on. None of these three calls adds a line.
    Fire(sink, DISPID_NAVIGATEERROR, {&only.value, &only.value});
    Fire(sink, DISPID_NAVIGATECOMPLETE2, {&only.value});
    Fire(sink, DISPID_DOCUMENTCOMPLETE, {&only.value, &only.value});

    EXPECT_EQ(listener.events, (std::vector<std::string>{"complete http://portal.test/用户",
                                                         "error http://portal.test/a 404",
                                                         "error http://portal.test/b -2146697211",
                                                         "error http://portal.test/c -"}));
    // The view handed to the listener is the view it was connected to.
    EXPECT_EQ(listener.seen, &m_view);
}

TEST_F(HtmlViewEvents, NothingReachesAListenerAfterItsDisconnectionOrTheControlsEnd)
{
    CRecordingListener first, second;
    DWORD cookie = m_view.ConnectEvents(&first);
    ASSERT_NE(cookie, 0u);
    ASSERT_NE(m_view.ConnectEvents(&second), 0u);
    // The sinks are held here, so they outlive both the disconnection and the control and can
    // still be invoked below.
    std::vector<CComRef<IDispatch>> kept = Connections();
    ASSERT_GE(kept.size(), 2u);

    m_view.DisconnectEvents(cookie);
    EXPECT_EQ(Connections().size(), kept.size() - 1);
    // Every held sink is fired, the disconnected one included, and only second must react.
    for (const CComRef<IDispatch>& sink : kept) Complete(sink.Get(), L"x");
    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(second.events.size(), 1u);
    // A cookie that is no longer connected is ignored.
    m_view.DisconnectEvents(cookie);  // once more: nothing

    m_view.DestroyWindow();
    // With the control destroyed, even second's never-disconnected sink forwards nothing, and a
    // new connection is refused with 0.
    for (const CComRef<IDispatch>& sink : kept) Complete(sink.Get(), L"y");
    EXPECT_EQ(second.events.size(), 1u);
    EXPECT_EQ(m_view.ConnectEvents(&second), 0u);
}

TEST_F(HtmlViewEvents, AListenerMayDisconnectItselfFromInside)
{
    CRecordingListener listener;
    DWORD cookie = m_view.ConnectEvents(&listener);
    ASSERT_NE(cookie, 0u);
    CComRef<IDispatch> sink = Connections().back();
    // The listener disconnects during its own event. sink still holds its reference, so the second
    // Complete runs on a live object and must reach no one.
    listener.onEvent = [&] { m_view.DisconnectEvents(cookie); };
    Complete(sink.Get(), L"x");
    Complete(sink.Get(), L"y");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"complete x"}));
}

}  // namespace
