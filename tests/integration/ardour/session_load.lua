-- Usage: session_load.lua COMMON SESSION_DIR SESSION_NAME PLUGIN_NAME PROGRAM
-- Reopens a saved session and reports the plug-in's parameters as they came
-- back, then with program 0 and with PROGRAM selected again (which shows
-- that the plug-in's own programs were restored, not only the values Ardour
-- keeps for its controls).
dofile (arg[1])
local dir, name, plugin_name, program = arg[2], arg[3], arg[4], tonumber (arg[5])

start_engine ()
assert (load_session (dir, name), "could not load the session")
local track = Session:route_by_name ("Phaser")
assert (not track:isnil (), "track missing")
local proc = find_insert (track:to_track (), plugin_name)
report ("found", proc ~= nil)
if proc == nil then return end
local plugin = proc:to_insert ():plugin (0)
report_parameters ("loaded", proc)

monitor_input (track:to_track ())
report ("peak_db", measure_peak_db (track:to_track (), 0.5))

report ("program0_selected", load_program (plugin, 0))
report_parameters ("program0_", proc)
report ("program_selected", load_program (plugin, program))
report_parameters ("program_", proc)
close_session ()
