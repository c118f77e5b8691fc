-- Default workstation options. A workstation's own values (SEC_WS_OPTIONS) override them; the
-- workstation options window edits both.

-- Which window the workstation starts.
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('IS_RESTAURANT_FRONT', '0',
  'Workstation type: 0 back office, 1 restaurant front, 3 fitness reception, 4 shop till, 5 kitchen screen');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('FRONT_LNG_ID', '1',
  'Language of the front windows and of report texts printed there (LNG_LANGUAGES.ID)');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('IDLE_TIMEOUT', '60',
  'Seconds without input after which a front window closes');

-- Touch screens: edits open the on-screen keyboard, number edits the touch calculator.
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('SCREEN_TYPE', '0',
  'Back office and restaurant windows: 1 touch screen, 0 mouse and keyboard');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('SHOP_SCREEN_TYPE', '0',
  'Shop, fitness and kitchen windows: 1 touch screen, 0 mouse and keyboard');

-- Tool bars of the main window and of the data frames (the key is spelt TOOLBUTTON_HEGHT).
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('TOOLBUTTON_WIDTH', '70',
  'Width of tool bar buttons in pixels');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('TOOLBUTTON_HEGHT', '60',
  'Height of tool bar buttons in pixels; captions are shown from 60 on');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('SHOW_TB_ICON', '1',
  'Tool bar buttons show icons: 1 yes, 0 no');

-- Grids of the front windows.
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('FRONT_GRID_ROW_HEIGHT', '30',
  'Row height of front grids in pixels');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('FRONT_GRID_FONT_NAME', 'Tahoma',
  'Font of front grids');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('FRONT_GRID_FONT_SIZE', '12',
  'Font size of front grids in points');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('FRONT_GRID_FONT_STYLE', '0',
  'Font style of front grids: 1 bold, 2 italic, 4 underline, added up');

-- Help, reports and printing.
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('HTML_EDITOR', null,
  'Program that edits help pages');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('REP_CLEAN_ROOMS', null,
  'Report shown for the rooms to clean (REP_REPORTS.ID)');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('REP_WOULD_CANCEL_ROOMS', null,
  'Report shown for the reservations about to be cancelled (REP_REPORTS.ID)');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('DEF_PATH_CHECKS', null,
  'Default group of cheques, offered to receipt templates');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('CACE_DEBT', '0',
  'Who owes a delivery cheque: 0 the shipping agent, 1 the employee, 2 the client');

-- Clients, e-mail and camera.
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('SHOW_CLIENT_BIRTHDAY', '0',
  'Remind of clients'' birthdays: 1 yes, 0 no');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('LOG_SEND_EMAIL', '0',
  'Log failures of sending cheques by e-mail: 1 yes, 0 no');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('WEBCAM_NAME', null,
  'Web camera for client photographs; empty: none');
insert into SEC_WS_DEF_OPTIONS (NAME, DEF_VALUE, DESCRIPTION) values ('WEBCAM_RSLT', '0',
  'Resolution of the web camera (index in its list)');
