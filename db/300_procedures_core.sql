set term ^ ;

-- A database object's name as the engine stores it: a name in double quotes as written (doubled
-- quotes inside made single), any other name trimmed and upper-cased.
create function SQL_OBJECT_NAME (NAME varchar(70))
returns varchar(70)
as
declare variable N varchar(70);
begin
  N = trim(NAME);
  if (char_length(N) >= 2 and left(N, 1) = '"' and right(N, 1) = '"') then
    return replace(substring(N from 2 for char_length(N) - 2), '""', '"');
  return upper(N);
end^

-- The next identifier of a generator. The name may be given bare (upper-cased, as the engine stores
-- unquoted names) or enclosed in double quotes (taken as written). Only existing generators are used,
-- and the name is quoted as an identifier, so the text cannot turn into other SQL.
-- On a replica (DB_OFFSET set) the generator counts thousands and the offset is the last three digits.
create procedure GEN_ID_EX (GEN_NAME varchar(70), STEP integer)
returns (ID bigint)
as
declare variable NAME varchar(70);
declare variable OFFS integer;
begin
  NAME = SQL_OBJECT_NAME(GEN_NAME);
  if (not exists(select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :NAME)) then
    exception RAISE$ERROR 'Unknown generator ' || coalesce(GEN_NAME, 'null');
  OFFS = null;
  select DB_OFFSET from CFG_GLOBAL_OPTIONS where ID = 1 into :OFFS;
  execute statement 'select gen_id("' || replace(NAME, '"', '""') || '", ' || coalesce(STEP, 1) || ') from RDB$DATABASE'
    into :ID;
  if (OFFS is not null) then
    ID = ID * 1000 + OFFS;
  suspend;
end^

-- The server's current date and time, one row.
create procedure GET_CURR_DATE_TIME
returns (DATE_TIME timestamp)
as
begin
  DATE_TIME = current_timestamp;
  suspend;
end^

set term ; ^
