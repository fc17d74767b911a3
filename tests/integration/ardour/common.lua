-- Helpers shared by the Ardour test scripts. Every result is printed as a
-- line "RESULT <key> <value>" for the C++ test to read.

function report (key, value)
	print ("RESULT " .. key .. " " .. tostring (value))
end

-- The Dummy backend with a sine wave on every capture port, so that a track
-- monitoring its input carries signal without any recorded region.
function start_engine ()
	local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
	assert (not backend:isnil (), "no Dummy backend")
	backend:set_device_name ("Sine Wave")
	assert (AudioEngine:start (false) == 0, "engine did not start")
end

function find_plugin_info (name)
	for p in ARDOUR.LuaAPI.list_plugins ():iter () do
		if p.name == name and p.type == ARDOUR.PluginType.LXVST then
			return p
		end
	end
	return nil
end

-- The first plug-in insert named name on the track, or nil.
function find_insert (track, name)
	local i = 0
	while true do
		local proc = track:nth_plugin (i)
		if proc:isnil () then return nil end
		if proc:display_name () == name then return proc end
		i = i + 1
	end
end

function monitor_input (track)
	track:monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
end

-- Peak level in dBFS of the first two meter channels of a track or bus (a
-- track's meter sits after the plug-in) over `seconds`, after letting
-- changes settle.
function measure_peak_db (route, seconds)
	ARDOUR.LuaAPI.usleep (300000)
	local meter = route:peak_meter ()
	meter:reset_max ()
	ARDOUR.LuaAPI.usleep (math.floor (seconds * 1000000))
	local a = meter:meter_level (0, ARDOUR.MeterType.MeterMaxPeak)
	local b = meter:meter_level (1, ARDOUR.MeterType.MeterMaxPeak)
	return math.max (a, b)
end

-- The plug-in's program index as Ardour offers it: a factory preset whose
-- URI ends in the four-digit program number.
function load_program (plugin, index)
	local suffix = string.format (":%04d", index)
	for preset in plugin:get_info ():get_presets (false):iter () do
		if preset.uri:sub (-#suffix) == suffix then
			return plugin:load_preset (preset)
		end
	end
	return false
end

function report_parameters (prefix, proc)
	local plugin = proc:to_insert ():plugin (0)
	for i = 0, plugin:parameter_count () - 1 do
		report (prefix .. i, ARDOUR.LuaAPI.get_processor_param (proc, i, true))
	end
end
