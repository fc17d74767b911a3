-- Usage: session_save.lua COMMON SESSION_DIR SESSION_NAME PLUGIN_NAME PROGRAM [INDEX=VALUE...]
-- Makes a session with the plug-in on a track, selects PROGRAM, sets the
-- given parameters (normalised values) and saves the session.
dofile (arg[1])
local dir, name, plugin_name, program = arg[2], arg[3], arg[4], tonumber (arg[5])

start_engine ()
assert (create_session (dir, name, 48000), "could not create the session")
local track = Session:new_audio_track (1, 2, nil, 1, "Phaser", -1, ARDOUR.TrackMode.Normal, true):front ()
local proc = ARDOUR.LuaAPI.new_plugin (Session, plugin_name, ARDOUR.PluginType.LXVST, "")
assert (not proc:isnil (), "plug-in not found")
assert (track:add_processor_by_index (proc, 0, nil, true) == 0, "plug-in not inserted")

report ("program_selected", load_program (proc:to_insert ():plugin (0), program))
for i = 6, #arg do
	local index, value = arg[i]:match ("^(%d+)=(.+)$")
	report ("set" .. index, ARDOUR.LuaAPI.set_processor_param (proc, tonumber (index), tonumber (value)))
end
report_parameters ("saved", proc)

monitor_input (track)
report ("peak_db", measure_peak_db (track, 0.5))
report ("saved_ok", Session:save_state ("", false, false, false, false, false) == 0)
close_session ()
