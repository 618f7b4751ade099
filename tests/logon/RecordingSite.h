/*
 * Test doubles let the logon conversation run without windows or a network. CRecordingSite answers
 * the conversation's reads from public fields (input, lines, lineBox, accountBox) and turns each
 * requested action into a text event. Its scripted socket and recording host append to the same
 * Events list, so one test sees socket, host and frame actions interleaved in call order. Setting
 * loaderFailure makes GetSocket fail, and Take() hands over the events gathered so far and starts
 * a new list.
 */
#pragma once
// A window site for the logon conversation that records what it is asked to
// do, a host that records what reaches it, and a scripted socket.

#include "LogonConversation.h"

#include <cstring>
#include <string>
#include <vector>

using Events = std::vector<std::string>;

// Connects succeed (the event comes later, from the test) unless the address
// is "unresolved" (false) or "raise" (a raised text, as a failed connect start).
class CScriptedSocket : public CComponentObject<IClientSocket> {
public:
    // Holds a reference, so the Events list must outlive the socket.
    explicit CScriptedSocket(Events& events) : m_Events(events) {}
    // The comma expression records the event and then reports success; "close+" marks a close that
    // asked for notification.
    bool CloseSocket(bool notify) override { return m_Events.push_back(notify ? "close+" : "close"), true; }
    // Only checks the sink for null; nothing is stored.
    bool SetSocketSink(IUnknownEx* sink) override { return sink != nullptr; }
    bool ConnectHost(const char* host, WORD port) override
    {
        m_Events.push_back("connect " + std::string(host) + ":" + std::to_string(port));
        if (std::strcmp(host, "raise") == 0) throw "SOCKET.连接异常,代码:0x2747";
        return std::strcmp(host, "unresolved") != 0;
    }
    // Connecting by numeric address always fails.
    bool ConnectAddr(DWORD, WORD) override { return false; }
    bool SendData(WORD main, WORD sub, const void* data, WORD size) override
    {
        m_Events.push_back("send " + std::to_string(main) + "/" + std::to_string(sub));
        // Keeps only the latest payload: each send overwrites it, and a send with no data leaves
        // it empty.
        sent.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
        return true;
    }
    bool SendData(WORD main, WORD sub) override { return SendData(main, sub, nullptr, 0); }

    std::vector<BYTE> sent;

private:
    Events& m_Events;
};

class CRecordingHost : public CComponentObject<ILobbyWndSink> {
public:
    explicit CRecordingHost(Events& events) : m_Events(events) {}
    // Records the event number and reports it handled.
    bool OnLoginWndEvent(WORD event) override { return m_Events.push_back("host event " + std::to_string(event)), true; }
    bool OnLogonPacket(WORD main, WORD sub, void*, WORD size) override
    {
        // Only the packet's size is recorded; its bytes are not read.
        m_Events.push_back("host packet " + std::to_string(main) + "/" + std::to_string(sub) + " " + std::to_string(size));
        return true;
    }

private:
    Events& m_Events;
};

class CRecordingSite : public ILogonFrameSite {
public:
    // Both boxes refuse duplicates and new accounts go first. The input starts filled in with the
    // terms ticked and the first of three lines selected.
    CRecordingSite()
    {
        lineBox.SetUnique(true);
        accountBox.SetUnique(true);
        accountBox.SetInsertFirst(true);
        input.account = "alice";
        input.password = "123456";
        input.terms = true;
        SetLines({{"一线", "10.0.0.1"}, {"二线", "10.0.0.2"}, {"三线", "10.0.0.3"}});
    }
    // Replaces the lines and the box items together and reselects index 0; an empty list leaves
    // the name empty but the selection at 0.
    void SetLines(const std::vector<LoginLine>& list)
    {
        lines = list;
        lineBox.RemoveAll();
        for (const LoginLine& line : list) lineBox.AddItem(line.name.c_str(), "", 1);
        input.lineSelection = 0;
        input.lineName = list.empty() ? "" : list[0].name;
    }

    // Returned by value, so the caller cannot change input through it.
    tagLogonInput ReadInput() override { return input; }
    const std::vector<LoginLine>& Lines() override { return lines; }
    const CComboItems& LineBox() override { return lineBox; }
    CComboItems& AccountBox() override { return accountBox; }
    // The failure text is written only when loaderFailure is set; otherwise it is left as it was.
    IClientSocket* GetSocket(std::string& failure) override
    {
        if (!loaderFailure.empty()) failure = loaderFailure;
        return loaderFailure.empty() ? &socket : nullptr;
    }
    // The recording host also serves as the socket sink, so socket notifications are recorded as
    // host events.
    IUnknownEx* GetSocketSink() override { return &host; }
    ILobbyWndSink* GetHost() override { return &host; }
    // Every serial byte is the same fixed value, so a sent serial is easy to recognise.
    tagClientSerial GetClientSerial() override
    {
        tagClientSerial serial;
        std::memset(serial.cbSerial, 0x5A, sizeof(serial.cbSerial));
        return serial;
    }
    void StartTimer(UINT id, UINT periodMs) override { Add("timer+" + std::to_string(id) + " " + std::to_string(periodMs)); }
    void StopTimer(UINT id) override { Add("timer-" + std::to_string(id)); }
    void PostReconnect() override { Add("post reconnect"); }
    void PostUnresolved() override { Add("post unresolved"); }
    void ShowLogonState(bool on, bool resetPassword) override
    {
        Add(std::string(on ? "state on" : "state off") + (resetPassword ? " reset password" : ""));
    }
    void StatusChanged() override {}
    void EnableCancel(bool enable) override { Add(enable ? "cancel enabled" : "cancel disabled"); }
    // Updates input too, so the next ReadInput sees the choice; the index must exist in lineBox,
    // as GetItem's result is dereferenced.
    void SelectLine(int index) override
    {
        Add("select " + std::to_string(index));
        input.lineSelection = index;
        input.lineName = lineBox.GetItem(index)->szText;
    }
    void ShowTip(LogonTip tip) override { Add("tip " + std::to_string(int(tip))); }
    // Both tick setters change input without recording an event.
    void SetRememberBox(bool ticked) override { input.remember = ticked; }
    void SetTermsBox(bool ticked) override { input.terms = ticked; }
    void ResetPasswordBox() override { Add("password placeholder"); }
    void ClearPassword() override { Add("password empty"); }
    void ShowRememberedPassword(const std::string& digest) override { Add("password remembered " + digest); }
    void FillInput(const char* account, const char* password) override
    {
        Add("fill");
        // A filled password is no longer marked as a remembered digest.
        input.account = account, input.password = password, input.rememberedDigest = false;
    }
    void HideWebDialogs() override {}
    void HideFrame() override { Add("hide"); }
    void Alert(const std::string& text) override { Add("alert " + text); }
    void AlertBuiltIn() override { Add("alert built-in"); }
    void ServerMessage(const std::string& text) override { Add("message " + text); }
    void WrongPassword() override { Add("wrong password dialog"); }
    void WriteLog(const char* subject, const char* detail, int code) override
    {
        // Fields are joined with '@', e.g. "log a@b@3".
        Add("log " + std::string(subject) + "@" + detail + "@" + std::to_string(code));
    }

    void Add(const std::string& event) { events.push_back(event); }
    // The events since the last call.
    Events Take()
    {
        Events taken;
        // The swap leaves events empty for the next call.
        taken.swap(events);
        return taken;
    }

    Events events;
    tagLogonInput input;
    std::vector<LoginLine> lines;
    CComboItems lineBox, accountBox;
    std::string loaderFailure;
    // Declared after events, so the list they bind to is already constructed.
    CScriptedSocket socket{events};
    CRecordingHost host{events};
};

