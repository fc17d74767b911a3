-- Usage: load_plugin.lua COMMON SESSION_DIR PLUGIN_NAME
-- Finds the scanned plug-in, inserts it on a track that monitors a sine on
-- the Dummy backend's input and reports what comes out, on the track and on
-- the master bus.
dofile (arg[1])
local dir, name = arg[2], arg[3]

start_engine ()
local info = find_plugin_info (name)
report ("found", info ~= nil)
if info == nil then return end
report ("unique_id", info.unique_id)
-- What the scan told Ardour: it wires that many channels to the insert.
report ("audio_inputs", info.n_inputs:n_audio ())
report ("audio_outputs", info.n_outputs:n_audio ())

assert (create_session (dir, "load", 48000), "could not create the session")
local track = Session:new_audio_track (1, 2, nil, 1, "Phaser", -1, ARDOUR.TrackMode.Normal, true):front ()
local proc = ARDOUR.LuaAPI.new_plugin (Session, name, ARDOUR.PluginType.LXVST, "")
report ("instantiated", not proc:isnil ())
if proc:isnil () then return end
report ("inserted", track:add_processor_by_index (proc, 0, nil, true) == 0)
report ("active", proc:active ())
report ("parameters", proc:to_insert ():plugin (0):parameter_count ())

monitor_input (track)
report ("peak_db", measure_peak_db (track, 1.0))

-- What the session plays is the master bus. With strict I/O off (what a new
-- track gets here) the track takes on as many channels as the insert has
-- outputs, and only its first two reach the master.
local master = Session:master_out ()
for _, strict in ipairs ({ false, true }) do
	track:set_strict_io (strict)
	local key = strict and "strict_on" or "strict_off"
	report ("strict_io_" .. key, track:strict_io ())
	report ("master_peak_db_" .. key, measure_peak_db (master, 1.0))
end
track:set_strict_io (false)

-- Level at 0 silences the effect: the track's audio runs through it.
report ("level_set", ARDOUR.LuaAPI.set_processor_param (proc, 7, 0.0))
report ("peak_db_level0", measure_peak_db (track, 1.0))

-- Ardour's own bypass switch on the insert: the input comes through again.
proc:to_insert ():enable (false)
report ("enabled", proc:to_insert ():enabled ())
report ("peak_db_bypassed", measure_peak_db (track, 1.0))
close_session ()
