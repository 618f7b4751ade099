-- Names the relay that the client falls back on when a direct connection to
-- a login or room server fails: enumAgent returns the relay's port and host.
-- This default names the local platform peer's relay (devserver --relay-port 2016).
local relays = {
    { port = 2016, host = "127.0.0.1" },
}

function enumAgent()
    local relay = relays[1]
    return relay.port, relay.host
end
